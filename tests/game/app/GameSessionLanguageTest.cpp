// The device's language of a game session: the shipped scene's localization picks its locale,
// and the language in use before comes back once the session is gone.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/app/GameSession.h"
#include "platform/services/SystemLanguage.h"
#include "toolkit/localization/LocalizationManager.h"

namespace {

using Engine::SystemLanguage;
using Vantu::Toolkit::Localization::LocalizationManager;

TEST(GameSessionLanguage, TheShippedSceneShowsTheSessionsLanguage) {
    const Engine::ScopedSystemLanguage before(SystemLanguage::German);
    struct Case {
        std::optional<SystemLanguage> language;
        const char* code;
        const char* play;
    };
    const Case cases[] = {
        {SystemLanguage::Russian, "RU", "Играть"},
        {SystemLanguage::Portuguese, "PT", "Jogar"},
        {std::nullopt, "DE", "Spielen"},          // the language in use
        {SystemLanguage::Italian, "EN", "Play"},  // no locale of its own: the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        {
            GameSessionSettings settings;
            settings.assets = SKIRMISH_ASSETS_DIR;
            settings.throwAwayTag = "session-language";
            settings.language = c.language;
            GameSession session(settings);
            session.Load();
            const auto manager = LocalizationManager::Instance();
            ASSERT_TRUE(manager);
            ASSERT_TRUE(manager->CurrentLocale());
            EXPECT_EQ(manager->CurrentLocale()->languageCode, c.code);
            EXPECT_EQ(manager->Localize("play"), c.play);
        }
        EXPECT_EQ(Engine::CurrentSystemLanguage(), SystemLanguage::German)
            << "the language in use comes back";
    }
}

}  // namespace
