#pragma once
// LocalizationManager: the scene's one localization service (reached through Instance()). It
// holds the current locale, chosen from the device's system language at its creation when
// autoSetLang is set, and raises OnLangChanged when a language is set so that localized texts
// rewrite themselves.
//
// SetLanguage(code): no current locale; with an empty list the error "No locale defined" and
// nothing more (every lookup then gives "#####"); Unknown asks the device again; the first
// locale of that language becomes current, else the first of the list with the line
// "No specific locale found for language<Name>. Using default : <Name>"; then OnLangChanged.
// Nothing is kept between launches.

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/services/SystemLanguage.h"
#include "toolkit/localization/CompositeFormat.h"
#include "toolkit/localization/LocaleDef.h"
#include "toolkit/localization/LocalesList.h"
#include "toolkit/singletons/UniqueInstance.h"

namespace Vantu::Toolkit::Localization {

class LocalizationManager : public UniqueInstance<LocalizationManager> {
public:
    /// The game's locales; the first is the default.
    Engine::Ref<LocalesList> localesList;
    /// Choose the locale from the system language at creation.
    bool autoSetLang = false;

    template <class V>
    static void Fields(V& v) {
        v("localesList", &LocalizationManager::localesList);
        v("autoSetLang", &LocalizationManager::autoSetLang);
    }

    /// Raised after SetLanguage (but an empty list), TestLocale and LocaleDef::Test.
    Engine::Event<> OnLangChanged;

    /// The current locale; none before a language is set.
    const Engine::Ref<LocaleDef>& CurrentLocale() const { return currentLocale_; }
    /// Replaces the current locale without raising OnLangChanged.
    void CurrentLocale(Engine::Ref<LocaleDef> locale) { currentLocale_ = std::move(locale); }

    /// The text of key in the current locale (LocalizationUtils::Localize).
    [[nodiscard]] std::string Localize(std::string_view key) const;
    /// The text of key in the current locale, formatted with args (LocalizationUtils).
    [[nodiscard]] std::string LocalizeFormat(std::string_view key,
                                             std::span<const FormatArgument> args) const;
    template <class... A>
    requires(std::is_constructible_v<FormatArgument, const A&>&&...) [[nodiscard]] std::string
        LocalizeFormat(std::string_view key, const A&... args) const {
        const FormatArgument list[] = {FormatArgument(args)...};
        return LocalizeFormat(key, std::span<const FormatArgument>(list));
    }

    /// Chooses the locale of a system language (see the top of this file).
    void SetLanguage(Engine::SystemLanguage code);
    /// Makes locale current and raises OnLangChanged.
    void TestLocale(Engine::Ref<LocaleDef> locale);
    /// A debug row: "Lang :" and a button per locale code; a press sets that locale's language.
    void DrawDebug();

protected:
    void AwakeInstance() override;

private:
    Engine::Ref<LocaleDef> currentLocale_;
};

}  // namespace Vantu::Toolkit::Localization
