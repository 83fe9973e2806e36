// sim plays through the game's screens: a scene without them, or whose main menu has no Play to
// tap, is an error naming what is missing, and a renamed result control stops the run cleanly.
#include <gtest/gtest.h>

#include <string>

#include "CheckTestSupport.h"
#include "support/RunProgram.h"

namespace {

using Engine::Testing::RunShell;

class ScreensCopy : public CheckTesting::AssetsCopyBase {
public:
    ScreensCopy() : AssetsCopyBase("sim-screens") {}

    /// Renames every object called from (a control the sim's finger looks for) to "Renamed".
    void Rename(const std::string& from) const {
        Edit("scenes/Game.json", [&from](nlohmann::ordered_json& game) {
            int renamed = 0;
            for (auto& root : game["scene"])
                CheckTesting::VisitNodes(root, [&](nlohmann::ordered_json& node) {
                    if (node.value("name", "") == from) {
                        node["name"] = "Renamed";
                        ++renamed;
                    }
                });
            if (renamed == 0) throw std::runtime_error("the scene has no " + from);
        });
    }

    Engine::Testing::ProgramRun Sim(const std::string& arguments) const {
        return RunShell(std::string(SKIRMISH_PROGRAM) + " --assets " + Root().string() + " sim " + arguments +
                        " --quiet 2>&1");
    }
};

TEST(SimScreens, ASceneWithoutTheScreensIsAnError) {
    ScreensCopy copy;
    copy.RemoveScreens();
    const auto run = copy.Sim("--rounds 1 --seed 3");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.out.find("the scene has no UI root (UIRootController): the sim plays through the screens"),
              std::string::npos)
        << run.out;
}

TEST(SimScreens, AMainMenuWithoutPlayStartsNoRound) {
    ScreensCopy copy;
    copy.Rename("Play");
    const auto run = copy.Sim("--rounds 1 --seed 3");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.out.find("the main menu's Play did not start a round"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("round   1"), std::string::npos) << "no round was played";
}

TEST(SimScreens, AResultWithoutItsControlIsReportedAndTheRunGoesOn) {
    // Seed 3 wins its first round and loses its second (the shipped scene plays them so).
    ScreensCopy copy;
    copy.Rename("Continue");
    const auto run = copy.Sim("--rounds 2 --seed 3");
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find("skirmish sim: round 1: no Continue control on screen to leave the result"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("round   2"), std::string::npos) << "the round is left all the same\n" << run.out;
}

}  // namespace
