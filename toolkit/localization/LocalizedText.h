#pragma once
// LocalizedText: writes the text of its key in the current locale to the TextWrapper on its own
// object, once at its start hook and again on every language change of the localization
// manager; it stops listening when destroyed. An empty key writes the empty string; without a
// manager the key reads as with no locale ("#####"). Nothing is written without a wrapper.

#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "toolkit/ui/TextWrapper.h"

namespace Engine {
template <class T>
class MethodList;
}

namespace Vantu::Toolkit::Localization {

class LocalizedText : public Engine::Behaviour {
public:
    std::string key;

    template <class V>
    static void Fields(V& v) {
        v("key", &LocalizedText::key);
    }

    /// The wrapper found on its object at its creation hook (may be missing).
    Engine::Ref<TextWrapper> text;

    /// Stores newKey and applies it at once.
    void ChangeKey(const std::string& newKey);
    /// Writes the current text of key.
    void ApplyLocalization();

    static void Methods(Engine::MethodList<LocalizedText>& m);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Vantu::Toolkit::Localization
