/*
 * Shows the text of one key on the TextWrapper of the same object. Awake finds the wrapper, and
 * Start writes the first text and then subscribes, so later language changes run the same
 * ApplyLocalization that ChangeKey calls directly.
 */
#include "toolkit/localization/LocalizedText.h"

#include "platform/data/TypeRegistry.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/localization/LocalizationUtils.h"

namespace Vantu::Toolkit::Localization {

void LocalizedText::Methods(Engine::MethodList<LocalizedText>& m) {
    m("ChangeKey", &LocalizedText::ChangeKey);
    m("ApplyLocalization", &LocalizedText::ApplyLocalization);
}

void LocalizedText::Awake() { text = GetComponent<TextWrapper>(); }

void LocalizedText::Start() {
    ApplyLocalization();
    // Owned by this component: the manager drops the listener once it is destroyed.
    if (auto manager = LocalizationManager::Instance())
        manager->OnLangChanged.AddListener(this, &LocalizedText::ApplyLocalization);
}

// Called before Awake has filled text, this only stores the key; Start writes it later.
void LocalizedText::ChangeKey(const std::string& newKey) {
    key = newKey;
    ApplyLocalization();
}

void LocalizedText::ApplyLocalization() {
    TextWrapper* wrapper = text.Get();
    if (wrapper == nullptr) return;
    if (key.empty()) {
        wrapper->text(std::string());
        return;
    }
    const auto manager = LocalizationManager::Instance();
    // Without a manager the null locale turns a non-empty key into "#####".
    wrapper->text(manager ? manager->Localize(key) : LocalizationUtils::Localize(nullptr, key));
}

}  // namespace Vantu::Toolkit::Localization
