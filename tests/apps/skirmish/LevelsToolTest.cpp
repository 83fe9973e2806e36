// The designer's levels tool: output shape and determinism, run as the real program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/RunProgram.h"
#include "toolkit/random/SubtractiveRandom.h"

namespace {

using Engine::Testing::RunProgram;
constexpr auto Lines = Engine::Testing::JsonLines;

TEST(LevelsTool, PrintsOneLinePerWarmupAndRepeatsItself) {
    const auto first = RunProgram("levels --seed 12345 --warmups 0,0,1,2");
    ASSERT_EQ(first.exitCode, 0);
    const auto lines = Lines(first.out);
    ASSERT_EQ(lines.size(), 4u);
    const int creationSeed = Vantu::Toolkit::Random::SubtractiveRandom(12345).Next();
    EXPECT_EQ(creationSeed, 143337951);
    const std::vector<long long> indices = {0, 0, 1, 2};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), 4u);
        EXPECT_EQ(lines[i]["levelIdx"].get<long long>(), indices[i]);
        EXPECT_TRUE(lines[i]["seed"].is_number_integer());
        // Each shipped level is one drawn arena: rounds are decided in the first section.
        ASSERT_TRUE(lines[i]["sections"].is_array());
        EXPECT_EQ(lines[i]["sections"].size(), 1u);
        EXPECT_EQ(lines[i].begin().key(), "levelIdx");
        // The shipped progression draws computer-controlled characters from the seed; levels 0 to
        // 2 are fought in arenas of two teams of three: five of them besides the player.
        ASSERT_TRUE(lines[i]["aiTemplates"].is_array());
        EXPECT_EQ(lines[i]["aiTemplates"].size(), 5u);
    }
    // The shipped progression replays seeds: the first warm-up at 0 and its retry share the seed
    // drawn on creation, and so the sections and the opponents.
    EXPECT_EQ(lines[0]["seed"].get<int>(), creationSeed);
    EXPECT_EQ(lines[1]["seed"].get<int>(), creationSeed);
    EXPECT_EQ(lines[0]["sections"], lines[1]["sections"]);
    EXPECT_EQ(lines[0]["aiTemplates"], lines[1]["aiTemplates"]);
    EXPECT_NE(lines[2]["seed"], lines[0]["seed"]);
    // The next level leaves out the arena just played; levels 0 to 2 draw from two arenas.
    EXPECT_NE(lines[2]["sections"], lines[1]["sections"]);
    EXPECT_NE(lines[3]["sections"], lines[2]["sections"]);
    EXPECT_EQ(RunProgram("levels --seed 12345 --warmups 0,0,1,2").out, first.out);
    EXPECT_NE(RunProgram("levels --seed 777 --warmups 0").out,
              RunProgram("levels --seed 12345 --warmups 0").out);
}

TEST(LevelsTool, BadUsageExitsTwo) {
    for (const char* args :
         {"levels --seed", "levels --seed x", "levels --warmups 1,,2", "levels --nope", "nope"})
        EXPECT_EQ(RunProgram(args).exitCode, 2) << args;
    EXPECT_EQ(RunProgram("levels --help").exitCode, 0);
}

TEST(LevelsTool, AMissingAssetsFolderFails) {
    const auto run = RunProgram("levels --assets /nonexistent-skirmish --seed 1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty());
}

}  // namespace
