/*
 * Holds the current locale, hands it to LocalizationUtils for lookups, and tells listeners when it
 * is set. SetLanguage picks from the list by system language, while TestLocale takes a locale
 * directly; both store it before raising OnLangChanged, so handlers read the new one.
 */
#include "toolkit/localization/LocalizationManager.h"

#include "platform/core/Log.h"
#include "platform/debug/DebugRows.h"
#include "toolkit/localization/LocalizationUtils.h"

namespace Vantu::Toolkit::Localization {

// Passes on whatever is current, null included, so a missing locale is dealt with in
// LocalizationUtils.
std::string LocalizationManager::Localize(std::string_view key) const {
    return LocalizationUtils::Localize(currentLocale_.Get(), key);
}

std::string LocalizationManager::LocalizeFormat(std::string_view key,
                                                std::span<const FormatArgument> args) const {
    return LocalizationUtils::LocalizeFormat(currentLocale_.Get(), key, args);
}

void LocalizationManager::SetLanguage(Engine::SystemLanguage code) {
    // Cleared first so that no old locale outlives an empty list, and so that the test after the
    // loop shows whether a match was found.
    currentLocale_ = {};
    const LocalesList* list = localesList.Get();
    if (list == nullptr || list->locales.empty()) {
        Engine::Log::Error("No locale defined");
        return;
    }
    if (code == Engine::SystemLanguage::Unknown) code = Engine::CurrentSystemLanguage();
    for (const Engine::Ref<LocaleDef>& locale : list->locales) {
        // Empty entries are skipped, and of two locales with the same language the earlier wins.
        if (locale && locale->language == code) {
            currentLocale_ = locale;
            break;
        }
    }
    if (!currentLocale_) {
        // The first entry may itself be empty; the log then says "none" and the event is still
        // raised with no current locale.
        currentLocale_ = list->locales.front();
        const std::string_view fallback =
            currentLocale_ ? Engine::SystemLanguageName(currentLocale_->language) : std::string_view("none");
        Engine::Log::Info("No specific locale found for language" +
                          std::string(Engine::SystemLanguageName(code)) +
                          ". Using default : " + std::string(fallback));
    }
    OnLangChanged.Invoke();
}

void LocalizationManager::TestLocale(Engine::Ref<LocaleDef> locale) {
    currentLocale_ = std::move(locale);
    OnLangChanged.Invoke();
}

void LocalizationManager::DrawDebug() {
    Engine::DebugRows& rows = Engine::DebugRows::Current();
    rows.BeginHorizontal(Engine::DebugRowStyle::Box);
    rows.Label("Lang :");
    // The list may change under a press (SetLanguage raises the change event): the language is
    // taken first and set once the row is closed.
    bool pressed = false;
    Engine::SystemLanguage picked = Engine::SystemLanguage::Unknown;
    if (const LocalesList* list = localesList.Get()) {
        for (const Engine::Ref<LocaleDef>& locale : list->locales) {
            if (!locale) continue;
            // Button stands before the pressed test so that the remaining buttons are still drawn
            // after a press.
            if (rows.Button(locale->languageCode) && !pressed) {
                pressed = true;
                picked = locale->language;
            }
        }
    }
    rows.EndHorizontal();
    if (pressed) SetLanguage(picked);
}

void LocalizationManager::AwakeInstance() {
    // Without the flag there is no current locale until one is set from outside.
    if (autoSetLang) SetLanguage(Engine::CurrentSystemLanguage());
}

void LocaleDef::Test() {
    if (auto manager = LocalizationManager::Instance()) manager->TestLocale(Engine::Ref<LocaleDef>(this));
}

}  // namespace Vantu::Toolkit::Localization
