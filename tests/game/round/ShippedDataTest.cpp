// The game's own definitions and sections load and assemble levels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "game/round/CoreDef.h"
#include "game/round/LevelGenerator.h"
#include "platform/audio/AudioClip.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"

#include <filesystem>
#include "support/TestWorld.h"

namespace {

TEST(ShippedData, EveryLevelOfTheProgressionAssemblesAndItsSectionsSetUp) {
    EnsureGameTypes();
    Engine::Testing::TestWorld world;
    Engine::AssetDatabase db(SKIRMISH_ASSETS_DIR);
    const CoreDef& def = db.Load<CoreDef>("defs/CoreDef.json");
    ASSERT_NE(def.GetProgression(), nullptr);
    for (int64_t levelIdx = 0; levelIdx < 12; ++levelIdx) {
        LevelGenerator::Random random(static_cast<int>(levelIdx) * 7919);
        const auto level = LevelGenerator::GenerateLevel(def, levelIdx, random, nullptr, nullptr);
        EXPECT_EQ(static_cast<int>(level.size()), def.GetLevel(levelIdx).sectionCount)
            << "level " << levelIdx;
        for (const auto& templ : level) {
            ASSERT_TRUE(templ);
            Section* section = Engine::Instantiate(*templ);
            section->Setup(nullptr);
            ASSERT_EQ(static_cast<int>(section->spawnPosPerTeam.size()), section->maxTeamCount);
            for (const auto& team : section->spawnPosPerTeam)
                EXPECT_GE(static_cast<int>(team.size()), section->maxTeamSize) << templ->GetObjectName();
            for (int t = 0; t < section->maxTeamCount; ++t) EXPECT_NO_THROW(def.GetTeamDef(t));
            EXPECT_TRUE(section->Surface()->IsRegistered()) << templ->GetObjectName();
            world.runtime().DestroyImmediate(&section->GetSceneObject());
        }
    }
    EXPECT_EQ(world.log().Count(Engine::LogLevel::Warning), 0u);
    EXPECT_EQ(world.log().Count(Engine::LogLevel::Error), 0u);
}

TEST(ShippedData, EverySoundLoadsAsAShortClip) {
    EnsureGameTypes();
    Engine::AssetDatabase db(SKIRMISH_ASSETS_DIR);
    int sounds = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(SKIRMISH_ASSETS_DIR) / "sounds")) {
        if (entry.path().extension() != ".wav") continue;
        const auto& clip = db.Load<Engine::AudioClip>("sounds/" + entry.path().filename().string());
        EXPECT_GT(clip.length(), 0.0f) << entry.path();
        EXPECT_LT(clip.length(), 1.0f) << entry.path();
        ++sounds;
    }
    EXPECT_GE(sounds, 5);
}

}  // namespace
