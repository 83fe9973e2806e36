// Localization: the lookup rule, choosing a locale from the system language, formatted lookups,
// locales read from data, the language debug row and the localized texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/data/AssetDatabase.h"
#include "platform/debug/DebugRowsRecorder.h"
#include "platform/services/SystemLanguage.h"
#include "support/TestWorld.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/localization/LocaleDef.h"
#include "toolkit/localization/LocalesList.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/localization/LocalizationUtils.h"

namespace Vantu::Toolkit::Localization {
namespace {

using Engine::LogLevel;
using Engine::SystemLanguage;
using Engine::Testing::TestWorld;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks how a key becomes a text in the current language. LocalizationUtils looks a key up in the
// one locale it is given; LocalizationManager chooses that locale from its list, by a language
// asked for or by the device's, and raises OnLangChanged for its listeners. The tests go from the
// bare lookup through the manager to locales read from JSON. The fixtures own the locales, while
// the list and the manager are handed pointers to them, so a fixture has to live as long as its
// manager is used.
std::unique_ptr<LocaleDef> MakeLocale(SystemLanguage language, std::string code,
                                      std::vector<std::pair<std::string, std::string>> texts) {
    auto locale = std::make_unique<LocaleDef>();
    locale->language = language;
    locale->languageCode = std::move(code);
    for (auto& [key, text] : texts) locale->keys.Add(key, text);
    return locale;
}

// English (the default) and French, with a key only English has.
struct TwoLocales {
    // The text "{1}" asks for a second argument; the formatted lookup passes one, which makes this
    // key fail to format.
    std::unique_ptr<LocaleDef> english =
        MakeLocale(SystemLanguage::English, "EN",
                   {{"play", "Play"}, {"title", "Arena"}, {"coins", "{0} coins"}, {"broken", "{1}"}});
    std::unique_ptr<LocaleDef> french = MakeLocale(SystemLanguage::French, "FR", {{"play", "Jouer"}});
    LocalesList list;
    // The order matters: the first locale is the fallback when the device's language is not in the
    // list.
    TwoLocales() { list.locales = {english.get(), french.get()}; }
};

TEST(LocalizationUtilsTest, LookupRule) {
    TwoLocales locales;
    struct Case {
        const char* name;
        const LocaleDef* locale;
        const char* key;
        const char* expected;
    };
    // The empty key is settled first and gives an empty text even without a locale. After that a
    // missing locale gives five hashes whatever the key, and a key the locale lacks comes back
    // between hashes; the other locales are not searched.
    const Case cases[] = {
        {"a key of the locale", locales.french.get(), "play", "Jouer"},
        {"a key only another locale has", locales.french.get(), "title", "#title#"},
        {"an empty key, no locale", nullptr, "", ""},
        {"an empty key, a locale", locales.english.get(), "", ""},
        {"no locale", nullptr, "play", "#####"},
        {"no locale, a key no locale has", nullptr, "nowhere", "#####"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LocalizationUtils::Localize(c.locale, c.key), c.expected);
    }
}

TEST(LocalizationUtilsTest, FormattedLookup) {
    TwoLocales locales;
    struct Case {
        const char* name;
        const LocaleDef* locale;
        const char* key;
        const char* expected;
        bool warns;
    };
    const Case cases[] = {
        {"placeholder, space and coins", locales.english.get(), "coins", "5 coins", false},
        {"an index beyond the one argument", locales.english.get(), "broken", "{1}", true},
        {"a missing key is shown marked", locales.french.get(), "coins", "#coins#", false},
        {"no locale", nullptr, "coins", "#####", false},
        {"a text with no placeholder", locales.english.get(), "title", "Arena", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that a warning from one is not counted in the next.
        Engine::LogCapture log;
        // With 5 as the only argument "{0} coins" becomes "5 coins", while "{1}" is out of range:
        // the raw text is returned with a warning, and no exception reaches the caller.
        const FormatArgument args[] = {5};
        EXPECT_EQ(LocalizationUtils::LocalizeFormat(c.locale, c.key, args), c.expected);
        if (c.warns) {
            EXPECT_THAT(log.Texts(LogLevel::Warning), ElementsAre(std::string("Locale key ") + c.key +
                                                                  " does not match the required format"));
        } else {
            // A missing key or locale shows only in the returned text and is not logged.
            EXPECT_THAT(log.Texts(), IsEmpty());
        }
    }
}

// A manager on an inactive object, so that its creation hook runs when the test activates it.
struct ManagerFixture {
    // Must stay ahead of object, whose initializer uses it: members are initialized in the order
    // they are declared.
    TestWorld world;
    TwoLocales locales;
    Engine::SceneObject* object = world.Make("Localization");
    LocalizationManager* manager = nullptr;
    int changes = 0;

    explicit ManagerFixture(bool autoSetLang = false) {
        object->SetActive(false);
        manager = object->AddComponent<LocalizationManager>();
        manager->localesList = &locales.list;
        manager->autoSetLang = autoSetLang;
        // Added before activation, because the creation hook may already raise the event. The
        // lambda holds this, so the fixture must not be copied or moved.
        manager->OnLangChanged.AddListener([this] { ++changes; });
        object->SetActive(true);
    }
};

TEST(LocalizationManagerTest, ChoosesTheLocaleOfTheSystemLanguageAtCreation) {
    struct Case {
        const char* name;
        SystemLanguage device;
        const char* code;
        std::vector<std::string> infos;
    };
    // A language in the list is chosen silently. German and Unknown are not in it, so both take
    // the first locale and leave one info line.
    const std::vector<Case> cases = {
        {"a French device", SystemLanguage::French, "FR", {}},
        {"an English device", SystemLanguage::English, "EN", {}},
        {"a German device falls back to the first",
         SystemLanguage::German,
         "EN",
         {"No specific locale found for languageGerman. Using default : English"}},
        {"an unknown device language",
         SystemLanguage::Unknown,
         "EN",
         {"No specific locale found for languageUnknown. Using default : English"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be in force before the fixture is built, since the manager reads the device
        // language while the fixture's constructor activates it.
        Engine::ScopedSystemLanguage device(c.device);
        ManagerFixture f(true);
        ASSERT_TRUE(f.manager->CurrentLocale());
        EXPECT_EQ(f.manager->CurrentLocale()->languageCode, c.code);
        EXPECT_EQ(f.changes, 1) << "the change event, at the creation hook";
        EXPECT_EQ(f.world.log().Texts(LogLevel::Info), c.infos);
        EXPECT_THAT(f.world.log().Texts(LogLevel::Warning), IsEmpty());
    }
}

TEST(LocalizationManagerTest, WithoutAutoSetLangNoLocaleIsCurrent) {
    // The device speaks a language the list has, so it is only the flag that keeps a locale from
    // being chosen.
    Engine::ScopedSystemLanguage device(SystemLanguage::French);
    ManagerFixture f(false);
    EXPECT_FALSE(f.manager->CurrentLocale());
    EXPECT_EQ(f.manager->Localize("play"), "#####");
    EXPECT_EQ(f.manager->Localize(""), "");
}

TEST(LocalizationManagerTest, SetLanguageRaisesTheChangeEventAndUnknownAsksTheDevice) {
    // Automatic choice is off here, so the event count starts at 0 and each SetLanguage below adds
    // one.
    ManagerFixture f;
    f.manager->SetLanguage(SystemLanguage::French);
    EXPECT_EQ(f.manager->Localize("play"), "Jouer");
    EXPECT_EQ(f.changes, 1);
    {
        // The override lasts only to the end of its block; the next block asks the same question
        // of a French device.
        Engine::ScopedSystemLanguage device(SystemLanguage::English);
        f.manager->SetLanguage(SystemLanguage::Unknown);
        EXPECT_EQ(f.manager->Localize("play"), "Play");
    }
    {
        Engine::ScopedSystemLanguage device(SystemLanguage::French);
        f.manager->SetLanguage(SystemLanguage::Unknown);
        EXPECT_EQ(f.manager->Localize("play"), "Jouer");
    }
    // One event for each of the three calls, those with Unknown included.
    EXPECT_EQ(f.changes, 3);
    EXPECT_THAT(f.world.log().Texts(), IsEmpty());
    // French has no such key, so the marked key is returned and the argument is left unused.
    EXPECT_EQ(f.manager->LocalizeFormat("coins", 5), "#coins#");
    f.manager->SetLanguage(SystemLanguage::English);
    EXPECT_EQ(f.manager->LocalizeFormat("coins", 5), "5 coins");
    // The argument may be a text as well as a number.
    EXPECT_EQ(f.manager->LocalizeFormat("coins", "five"), "five coins");
}

TEST(LocalizationManagerTest, AnEmptyListIsAnErrorAndRaisesNothing) {
    struct Case {
        const char* name;
        bool noList;
    };
    for (const Case& c : {Case{"an empty list", false}, Case{"no list at all", true}}) {
        SCOPED_TRACE(c.name);
        ManagerFixture f;
        // Gives the manager a locale first; otherwise the check that it is dropped would pass
        // without proving anything.
        f.manager->SetLanguage(SystemLanguage::English);
        ASSERT_TRUE(f.manager->CurrentLocale());
        f.locales.list.locales.clear();
        if (c.noList) f.manager->localesList = {};
        // The call above raised an event of its own, so the counter and the log start afresh for
        // the failing call.
        f.changes = 0;
        f.world.log().Clear();
        f.manager->SetLanguage(SystemLanguage::English);
        EXPECT_FALSE(f.manager->CurrentLocale()) << "the locale is dropped first";
        // Listeners are not told that the locale is gone; a text already shown stays until the
        // next event.
        EXPECT_EQ(f.changes, 0);
        EXPECT_THAT(f.world.log().Texts(LogLevel::Error), ElementsAre("No locale defined"));
        EXPECT_EQ(f.manager->Localize("play"), "#####");
    }
}

TEST(LocalizationManagerTest, TestLocaleAndTheLocalesOwnTestMakeItCurrentAndRaise) {
    ManagerFixture f;
    f.manager->TestLocale(f.locales.french.get());
    EXPECT_EQ(f.manager->CurrentLocale().Get(), f.locales.french.get());
    // The locale is not handed a manager, yet its own test has to reach the one in this world and
    // switch it.
    f.locales.english->Test();
    EXPECT_EQ(f.manager->CurrentLocale().Get(), f.locales.english.get());
    EXPECT_EQ(f.changes, 2);
    // Writing the property raises nothing.
    f.manager->CurrentLocale(f.locales.french.get());
    EXPECT_EQ(f.changes, 2);
}

TEST(LocalizationManagerTest, TheDebugRowSetsTheLanguageOfThePressedLocale) {
    ManagerFixture f;
    Engine::DebugRowsRecorder rows;
    Engine::ScopedDebugRows scoped(rows);
    f.manager->DrawDebug();
    rows.EndFrame();
    ASSERT_EQ(rows.Frame().size(), 1u);
    const auto& row = rows.Frame()[0];
    EXPECT_TRUE(row.horizontal);
    EXPECT_EQ(row.style, Engine::DebugRowStyle::Box);
    std::vector<std::string> texts;
    for (const auto& item : row.items) texts.push_back(item.text);
    // One item for each locale follows the label, in list order and named by its language code.
    EXPECT_THAT(texts, ElementsAre("Lang :", "EN", "FR"));
    rows.Press("FR");
    // The press lies between two draws: it is the second DrawDebug that sets the language, which
    // raises one event.
    f.manager->DrawDebug();
    rows.EndFrame();
    EXPECT_EQ(f.manager->CurrentLocale().Get(), f.locales.french.get());
    EXPECT_EQ(f.changes, 1);
}

TEST(LocaleDefTest, ReadFromDataWithItsTextsByKey) {
    // The data names its types by string, so they must be registered before anything is loaded.
    EnsureToolkitTypes();
    // The root folder does not exist, so the database can only serve the files added below.
    Engine::AssetDatabase assets("/nonexistent");
    assets.AddFile("locales/French.json",
                   R"({"type": "LocaleDef", "fields": {"language": 14, "languageCode": "FR",
        "keys": {"keys": ["play", "coins"], "values": ["Jouer", "{0} pièces"]}}})");
    // The list names its locale by path, and loading the list is enough to load French.json too.
    assets.AddFile("locales/Locales.json",
                   R"({"type": "LocalesList", "fields": {"locales": ["locales/French.json"]}})");
    auto& list = assets.Load<LocalesList>("locales/Locales.json");
    ASSERT_EQ(list.locales.size(), 1u);
    const LocaleDef& french = *list.locales[0];
    // The language is stored as a number, and 14 has to read as French.
    EXPECT_EQ(french.language, SystemLanguage::French);
    EXPECT_EQ(LocalizationUtils::Localize(&french, "play"), "Jouer");
    const FormatArgument args[] = {3};
    EXPECT_EQ(LocalizationUtils::LocalizeFormat(&french, "coins", args), "3 pièces");
}

TEST(LocaleDefTest, KeysThatDoNotPairUpFailTheRead) {
    EnsureToolkitTypes();
    struct Case {
        const char* name;
        const char* keys;
        const char* message;
    };
    // Keys and values pair up by position, so unequal lengths leave a key without a text, and a
    // repeated key would have two.
    const Case cases[] = {
        {"a value short", R"({"keys": ["a", "b"], "values": ["A"]})", "there are 2 keys and 1 values"},
        {"a key twice", R"({"keys": ["a", "a"], "values": ["A", "B"]})", "repeats an earlier key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database for each case, because both use the same path.
        Engine::AssetDatabase assets("/nonexistent");
        assets.AddFile("locales/Bad.json",
                       std::string(R"({"type": "LocaleDef", "fields": {"keys": )") + c.keys + "}}");
        // Caught by hand rather than with EXPECT_THROW, so that the message can be checked: it
        // must name the file as well as the cause.
        try {
            (void)assets.Load<LocaleDef>("locales/Bad.json");
            ADD_FAILURE() << "read without an error";
        } catch (const Engine::DataError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("locales/Bad.json"));
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
        }
    }
}

}  // namespace
}  // namespace Vantu::Toolkit::Localization
