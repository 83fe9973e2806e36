/*
 * Finds the player's language from locale names such as "de_DE.UTF-8". Split cuts a name into
 * language and region, FromParts maps the two to a SystemLanguage, and the public functions differ
 * in what they return when nothing matches. CurrentSystemLanguage asks the installed source first
 * and reads environment variables when there is none. That source is one pointer for the whole
 * process, written by both SetSystemLanguageSource and ScopedSystemLanguage.
 */
#include "platform/services/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace Engine {
namespace {

// SystemLanguageName indexes this table with the enum's numeric value, so the entries must stay in
// the order of the enumerators. "Unknown" must stay last, as it is also the answer for values out
// of range. Removing a name without lowering the size would leave an empty name at the end.
constexpr std::array<std::string_view, 43> kNames = {"Afrikaans",
                                                     "Arabic",
                                                     "Basque",
                                                     "Belarusian",
                                                     "Bulgarian",
                                                     "Catalan",
                                                     "Chinese",
                                                     "Czech",
                                                     "Danish",
                                                     "Dutch",
                                                     "English",
                                                     "Estonian",
                                                     "Faroese",
                                                     "Finnish",
                                                     "French",
                                                     "German",
                                                     "Greek",
                                                     "Hebrew",
                                                     "Hungarian",
                                                     "Icelandic",
                                                     "Indonesian",
                                                     "Italian",
                                                     "Japanese",
                                                     "Korean",
                                                     "Latvian",
                                                     "Lithuanian",
                                                     "Norwegian",
                                                     "Polish",
                                                     "Portuguese",
                                                     "Romanian",
                                                     "Russian",
                                                     "SerboCroatian",
                                                     "Slovak",
                                                     "Slovenian",
                                                     "Spanish",
                                                     "Swedish",
                                                     "Thai",
                                                     "Turkish",
                                                     "Ukrainian",
                                                     "Vietnamese",
                                                     "ChineseSimplified",
                                                     "ChineseTraditional",
                                                     "Unknown"};

// One row of the code lookup. The code must be lower case, because FromParts compares it exactly
// with text that Split has lower-cased. Several codes may share a language, but a repeated code
// would have no effect, as the first match wins.
struct CodeEntry {
    std::string_view code;
    SystemLanguage language;
};

// Two-letter codes, with the older or neighbouring codes systems still report for the same
// language (iw, in, nb, nn, sr, hr, bs).
constexpr std::array<CodeEntry, 47> kCodes = {{
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
}};

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// and a plain char can be negative for bytes outside ASCII.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsSeparator(char c) { return c == '_' || c == '-' || c == '.' || c == '@'; }

// The language part of a locale name and what follows its first '_' or '-' (region or script),
// both lower-cased; the encoding (".UTF-8") and modifier ("@euro") are dropped.
std::pair<std::string, std::string> Split(std::string_view name) {
    // For "zh_TW.UTF-8", end stops at 2 and gives "zh"; restEnd then stops at the '.' at 5 and
    // gives "tw". An empty name gives two empty strings.
    size_t end = 0;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    std::string language = Lower(name.substr(0, end));
    std::string rest;
    // After a '.' or '@' there is no region to read, so "C.UTF-8" leaves rest empty.
    if (end < name.size() && (name[end] == '_' || name[end] == '-')) {
        size_t restEnd = end + 1;
        while (restEnd < name.size() && !IsSeparator(name[restEnd])) ++restEnd;
        // Takes just the part up to the next separator: "zh-Hant-HK" gives "hant" and the "HK" is
        // ignored. A name ending in its separator, such as "en_", gives an empty rest.
        rest = Lower(name.substr(end + 1, restEnd - end - 1));
    }
    return {std::move(language), std::move(rest)};
}

// The region matters for Chinese alone; "pt_BR" and "pt_PT" both give Portuguese. A language that
// is not listed, or an empty one, gives nullopt and leaves the fallback to the caller.
std::optional<SystemLanguage> FromParts(const std::string& language, const std::string& rest) {
    // Has to come before the table search, whose "zh" row would give plain Chinese whatever the
    // region.
    if (language == "zh") {
        if (rest == "cn" || rest == "sg" || rest == "hans") return SystemLanguage::ChineseSimplified;
        if (rest == "tw" || rest == "hk" || rest == "mo" || rest == "hant")
            return SystemLanguage::ChineseTraditional;
        // No region, or one not named above, does not settle the script, so the general value is
        // returned.
        return SystemLanguage::Chinese;
    }
    for (const CodeEntry& entry : kCodes)
        if (entry.code == language) return entry.language;
    return std::nullopt;
}

// The function-local static is built on first use, so code that runs during static initialisation
// elsewhere can already install a source.
std::unique_ptr<SystemLanguageSource>& InstalledSource() {
    static std::unique_ptr<SystemLanguageSource> source;
    return source;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    // A negative value turns into a very large index here and so fails the range check too.
    const auto index = static_cast<size_t>(language);
    return index < kNames.size() ? kNames[index] : kNames.back();
}

SystemLanguage LanguageOfLocaleName(std::string_view localeName) {
    const auto [language, rest] = Split(localeName);
    // "C" and "POSIX" are the standard names of the neutral locale, not language codes, so they
    // are handled before the table. Split has already removed an encoding, so "C.UTF-8" matches as
    // well.
    if (language == "c" || language == "posix") return SystemLanguage::English;
    return FromParts(language, rest).value_or(SystemLanguage::Unknown);
}

// Unlike LanguageOfLocaleName, this gives "C" no special meaning and reports an unknown code as
// nullopt, so a caller can tell a failed parse from a language.
std::optional<SystemLanguage> ParseLanguageCode(std::string_view code) {
    const auto [language, rest] = Split(code);
    return FromParts(language, rest);
}

EnvironmentSystemLanguage::EnvironmentSystemLanguage()
    : EnvironmentSystemLanguage([](const char* name) -> std::optional<std::string> {
          const char* value = std::getenv(name);
          // Building a std::string from a null pointer is undefined, so an unset variable must be
          // caught first.
          if (value == nullptr) return std::nullopt;
          return std::string(value);
      }) {}

EnvironmentSystemLanguage::EnvironmentSystemLanguage(Getter getter) : getter_(std::move(getter)) {}

SystemLanguage EnvironmentSystemLanguage::Language() const {
    // The order is the POSIX precedence for message language: LC_ALL overrides LC_MESSAGES, which
    // overrides LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::optional<std::string> value = getter_(name);
        // An empty variable counts as unset. The first one with text decides, even when its
        // language is not recognised: LC_ALL="xx" with LANG="de_DE" gives Unknown, not German.
        if (value && !value->empty()) return LanguageOfLocaleName(*value);
    }
    return SystemLanguage::English;
}

SystemLanguage CurrentSystemLanguage() {
    if (const auto& source = InstalledSource()) return source->Language();
    // Built for each call and not kept, so a change in the environment shows at the next call.
    return EnvironmentSystemLanguage().Language();
}

// Takes ownership and destroys the source installed before; nullptr brings back the reading of the
// environment.
void SetSystemLanguageSource(std::unique_ptr<SystemLanguageSource> source) {
    InstalledSource() = std::move(source);
}

// Moves the installed source aside, which may be null, before putting the fixed one in its place;
// the other order would destroy it.
ScopedSystemLanguage::ScopedSystemLanguage(SystemLanguage language)
    : previous_(std::move(InstalledSource())) {
    InstalledSource() = std::make_unique<FixedSystemLanguage>(language);
}

// Puts the earlier source back and drops whatever is installed by then, including one set during
// the scope. Nested scopes must therefore end in reverse order of their creation, as local
// variables do.
ScopedSystemLanguage::~ScopedSystemLanguage() { InstalledSource() = std::move(previous_); }

}  // namespace Engine
