#pragma once
// LocalizationUtils: the lookup rule of every localized text, and the formatted lookup.
//   - an empty key gives the empty string (even without a locale);
//   - no locale gives "#####";
//   - a key of the locale gives its text;
//   - any other key comes back between two '#' ("title" gives "#title#").
// A formatted lookup fills the found text's placeholders ({0}, {1}, ... see CompositeFormat.h).
// A text that is no valid format for the arguments logs the warning "Locale key <key> does not
// match the required format" and comes back unformatted; the marked texts above come back as
// they are.

#include <span>
#include <string>
#include <string_view>

#include "toolkit/localization/CompositeFormat.h"

namespace Vantu::Toolkit::Localization {

class LocaleDef;

class LocalizationUtils {
public:
    /// What every non-empty key gives without a locale.
    static constexpr std::string_view kNoLocaleText = "#####";
    /// What an empty key gives.
    static constexpr std::string_view kEmptyKeyText = "";

    /// The text of key in locale (nullptr: none), by the rule above.
    static std::string Localize(const LocaleDef* locale, std::string_view key);
    /// The text of key in locale formatted with args, by the rules above.
    static std::string LocalizeFormat(const LocaleDef* locale, std::string_view key,
                                      std::span<const FormatArgument> args);
    /// text formatted with args; when it is no valid format for them, logs the warning naming
    /// key and returns text as it is.
    static std::string Format(std::string_view key, const std::string& text,
                              std::span<const FormatArgument> args);
};

}  // namespace Vantu::Toolkit::Localization
