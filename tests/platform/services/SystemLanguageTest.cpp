// The device's language: from the environment on the desktop (LC_ALL, LC_MESSAGES, LANG), from
// codes people type, and the process-wide source.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/services/SystemLanguage.h"

namespace Engine {
namespace {

TEST(SystemLanguageTest, TheFirstVariableSetAndNotEmptyDecides) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        // Only the variables a case sets; a name missing from the map counts as not set.
        Env env;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {"nothing set", {}, SystemLanguage::English},
        {"LANG alone", {{"LANG", "fr_FR.UTF-8"}}, SystemLanguage::French},
        {"LC_MESSAGES over LANG",
         {{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}},
         SystemLanguage::German},
        {"LC_ALL over both",
         {{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}},
         SystemLanguage::Russian},
        {"an empty LC_ALL is skipped", {{"LC_ALL", ""}, {"LC_MESSAGES", "es_ES"}}, SystemLanguage::Spanish},
        {"every one empty", {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", ""}}, SystemLanguage::English},
        {"the C locale is English", {{"LANG", "C.UTF-8"}}, SystemLanguage::English},
        {"POSIX too", {{"LC_ALL", "POSIX"}, {"LANG", "pt_BR"}}, SystemLanguage::English},
        {"a language the list lacks", {{"LANG", "eo.UTF-8"}}, SystemLanguage::Unknown},
        {"the first set wins even unknown",
         {{"LC_ALL", "xx_XX"}, {"LANG", "fr_FR"}},
         SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lookup handed in replaces the real environment, so the cases do not depend on the
        // machine. It tells two states apart, nullopt for not set and an empty string for set but
        // empty, and the source must skip both. With LC_ALL empty and LC_MESSAGES es_ES, the
        // search goes on to the second and gives Spanish.
        EnvironmentSystemLanguage source([&](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        });
        EXPECT_EQ(source.Language(), c.expected);
    }
}

// Both functions get the same text. They agree wherever it starts with a known language code and
// part where it does not: a locale name always yields a language, if need be Unknown, while a
// typed code yields nullopt so that the caller can refuse it. C is English as a locale but no code
// at all.
TEST(SystemLanguageTest, LocaleNamesAndCodes) {
    struct Case {
        const char* text;
        SystemLanguage locale;               // as a locale name
        std::optional<SystemLanguage> code;  // as a typed code
    };
    // Upper or lower case and the separator, _ or -, make no difference, and what follows a dot or
    // @ is dropped, so de_AT.ISO-8859-1 is German. The region counts for Chinese: zh_CN is
    // simplified, zh_TW traditional, and zh alone stays plain Chinese.
    const Case cases[] = {
        {"fr", SystemLanguage::French, SystemLanguage::French},
        {"FR", SystemLanguage::French, SystemLanguage::French},
        {"de_AT.ISO-8859-1", SystemLanguage::German, SystemLanguage::German},
        {"pt-BR", SystemLanguage::Portuguese, SystemLanguage::Portuguese},
        {"ru_RU.UTF-8", SystemLanguage::Russian, SystemLanguage::Russian},
        {"es_ES@euro", SystemLanguage::Spanish, SystemLanguage::Spanish},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional, SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional, SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese, SystemLanguage::Chinese},
        {"nb_NO", SystemLanguage::Norwegian, SystemLanguage::Norwegian},
        {"sr@latin", SystemLanguage::SerboCroatian, SystemLanguage::SerboCroatian},
        {"iw_IL", SystemLanguage::Hebrew, SystemLanguage::Hebrew},
        {"C", SystemLanguage::English, std::nullopt},
        {"xx", SystemLanguage::Unknown, std::nullopt},
        {"", SystemLanguage::Unknown, std::nullopt},
        {"english", SystemLanguage::Unknown, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LanguageOfLocaleName(c.text), c.locale);
        EXPECT_EQ(ParseLanguageCode(c.text), c.code);
    }
}

TEST(SystemLanguageTest, NamesAsTheLogsWriteThem) {
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Afrikaans), "Afrikaans");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::English), "English");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::French), "French");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Unknown), "Unknown");
    // A cast can bring in a number such as 99; it gets the name Unknown too instead of failing.
    EXPECT_EQ(SystemLanguageName(static_cast<SystemLanguage>(99)), "Unknown");
    // The numbers are pinned as well as the names, so adding or moving an enumerator in a way that
    // shifts these two fails here.
    EXPECT_EQ(static_cast<int>(SystemLanguage::Russian), 30);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Spanish), 34);
}

TEST(SystemLanguageTest, AFixedLanguageHoldsForItsScopeThenTheSourceBeforeIsBack) {
    // A source other than the default is installed first, so that going back to it can be told
    // from a reset to the environment: German has to return, whatever the machine's own locale is.
    SetSystemLanguageSource(std::make_unique<FixedSystemLanguage>(SystemLanguage::German));
    {
        ScopedSystemLanguage fixed(SystemLanguage::Russian);
        EXPECT_EQ(CurrentSystemLanguage(), SystemLanguage::Russian);
    }
    EXPECT_EQ(CurrentSystemLanguage(), SystemLanguage::German);
    // Null removes the installed source. It also keeps this process-wide setting from reaching
    // later tests.
    SetSystemLanguageSource(nullptr);
    // Compared with a newly made source rather than a fixed language, since the answer depends on
    // where the test runs.
    EXPECT_EQ(CurrentSystemLanguage(), EnvironmentSystemLanguage().Language()) << "the environment again";
}

}  // namespace
}  // namespace Engine
