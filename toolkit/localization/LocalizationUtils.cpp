#include "toolkit/localization/LocalizationUtils.h"

#include "platform/core/Log.h"
#include "toolkit/localization/LocaleDef.h"

namespace Vantu::Toolkit::Localization {
namespace {

// The lookup, telling whether the text came from the locale (marked texts did not).
std::string Lookup(const LocaleDef* locale, std::string_view key, bool& found) {
    found = false;
    if (key.empty()) return std::string(LocalizationUtils::kEmptyKeyText);
    if (locale == nullptr) return std::string(LocalizationUtils::kNoLocaleText);
    if (const std::string* text = locale->keys.Find(std::string(key))) {
        found = true;
        return *text;
    }
    return "#" + std::string(key) + "#";
}

}  // namespace

std::string LocalizationUtils::Localize(const LocaleDef* locale, std::string_view key) {
    bool found = false;
    return Lookup(locale, key, found);
}

std::string LocalizationUtils::LocalizeFormat(const LocaleDef* locale, std::string_view key,
                                              std::span<const FormatArgument> args) {
    bool found = false;
    std::string text = Lookup(locale, key, found);
    // A marked text is shown as it is, whatever braces the key holds.
    if (!found) return text;
    return Format(key, text, args);
}

std::string LocalizationUtils::Format(std::string_view key, const std::string& text,
                                      std::span<const FormatArgument> args) {
    try {
        return CompositeFormat(text, args);
    } catch (const FormatError&) {
        Engine::Log::Warning("Locale key " + std::string(key) + " does not match the required format");
        return text;
    }
}

}  // namespace Vantu::Toolkit::Localization
