// LocalizedText: the text of its key written at its start hook and on every language change,
// until it is destroyed.
#include <gtest/gtest.h>

#include <string>

#include "platform/services/SystemLanguage.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "toolkit/localization/LocaleDef.h"
#include "toolkit/localization/LocalesList.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/localization/LocalizedText.h"
#include "toolkit/ui/TextWrapper.h"

namespace Vantu::Toolkit::Localization {
namespace {

using Engine::SystemLanguage;
using Engine::Testing::TestWorld;

// Checks that a label shows the text of its key once its start hook has run, and follows the
// manager's language after that. LocalizedText writes through the TextWrapper to the Text on the
// same object and listens to OnLangChanged until it is destroyed. Most tests build labels in the
// fixture's world, step once to run the start hooks, then change the language or the key and read
// the Text.
struct LocalizedFixture {
    TestWorld world;
    LocaleDef english;
    LocaleDef french;
    LocalesList list;
    LocalizationManager* manager = nullptr;

    LocalizedFixture() {
        english.language = SystemLanguage::English;
        english.keys.Add("play", "Play");
        english.keys.Add("quit", "Quit");
        french.language = SystemLanguage::French;
        french.keys.Add("play", "Jouer");
        list.locales = {&english, &french};
        manager = world.Make("Localization")->AddComponent<LocalizationManager>();
        // The list must be in place before SetLanguage, which searches it; with no list there
        // would be no current locale.
        manager->localesList = &list;
        manager->SetLanguage(SystemLanguage::English);
    }
    /// A label: a Text, its wrapper and a LocalizedText of key, on one object.
    Engine::Text* Label(const std::string& key, LocalizedText** localized = nullptr, bool wrapper = true) {
        Engine::SceneObject* object = world.Make("Label " + key);
        auto* text = object->AddComponent<Engine::Text>();
        if (wrapper) object->AddComponent<TextWrapper>();
        auto* l = object->AddComponent<LocalizedText>();
        // The key is set after the component is added, which works because the start hook reads it
        // only at the next step.
        l->key = key;
        if (localized) *localized = l;
        return text;
    }
};

TEST(LocalizedTextTest, WritesItsKeyAtStartAndOnEveryLanguageChange) {
    LocalizedFixture f;
    Engine::Text* play = f.Label("play");
    Engine::Text* quit = f.Label("quit");
    Engine::Text* none = f.Label("");
    // Some text to begin with, so that the empty string seen later proves a write took place.
    none->text = "placeholder";
    EXPECT_EQ(play->text, "") << "nothing before its start hook";
    f.world.Step();
    EXPECT_EQ(play->text, "Play");
    EXPECT_EQ(none->text, "") << "an empty key writes the empty string";
    // The event rewrites the labels during this call; no further step is needed.
    f.manager->SetLanguage(SystemLanguage::French);
    EXPECT_EQ(play->text, "Jouer");
    EXPECT_EQ(quit->text, "#quit#");
    // TestLocale raises the same event, so "#quit#" turns into "Quit" here.
    f.manager->TestLocale(&f.english);
    EXPECT_EQ(quit->text, "Quit");
}

TEST(LocalizedTextTest, ChangeKeyAppliesAtOnce) {
    LocalizedFixture f;
    LocalizedText* localized = nullptr;
    Engine::Text* text = f.Label("play", &localized);
    f.world.Step();
    // No step follows, so the new text has to be written within the call itself.
    localized->ChangeKey("quit");
    EXPECT_EQ(text->text, "Quit");
    EXPECT_EQ(localized->key, "quit");
}

TEST(LocalizedTextTest, WithoutAWrapperNothingIsWritten) {
    LocalizedFixture f;
    LocalizedText* localized = nullptr;
    Engine::Text* text = f.Label("play", &localized, false);
    f.world.Step();
    // The label must also get through a language change with nothing to write to.
    f.manager->SetLanguage(SystemLanguage::French);
    EXPECT_FALSE(localized->text);
    EXPECT_EQ(text->text, "");
}

TEST(LocalizedTextTest, StopsListeningWhenDestroyed) {
    LocalizedFixture f;
    LocalizedText* localized = nullptr;
    f.Label("play", &localized);
    f.world.Step();
    EXPECT_EQ(f.manager->OnLangChanged.ListenerCount(), 1u);
    f.world.runtime().Destroy(&localized->GetSceneObject());
    // The listener count is read only after this step, so the test does not ask for the listener
    // to be gone as soon as Destroy returns.
    f.world.Step();
    EXPECT_EQ(f.manager->OnLangChanged.ListenerCount(), 0u);
    f.manager->SetLanguage(SystemLanguage::French);  // would reach a freed component otherwise
    EXPECT_TRUE(f.world.Errors().empty());
}

TEST(LocalizedTextTest, WithoutAManagerAKeyReadsAsWithNoLocale) {
    // A bare world instead of the fixture, so there is no manager; the label must still start and
    // show the same five hashes as a manager without a locale gives.
    TestWorld world;
    Engine::SceneObject* object = world.Make("Label");
    auto* text = object->AddComponent<Engine::Text>();
    object->AddComponent<TextWrapper>();
    object->AddComponent<LocalizedText>()->key = "play";
    world.Step();
    EXPECT_EQ(text->text, "#####");
}

}  // namespace
}  // namespace Vantu::Toolkit::Localization
