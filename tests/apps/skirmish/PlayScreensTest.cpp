// skirmish play over the shipped scene switches its screens on and draws no round panel of its
// own; over a scene without the screens it keeps the panel. The window's verbose log says which
// buttons it placed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "CheckTestSupport.h"
#include "support/RunProgram.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

/// The log of a few offscreen frames of play on a copy of the shipped assets.
std::string PlayLog(bool withScreens) {
    CheckTesting::AssetsCopyBase copy("skirmish-play-screens");
    if (!withScreens) copy.RemoveScreens();
    const auto run = Engine::Testing::RunShell(
        std::string(SKIRMISH_PROGRAM) + " -v --assets " + copy.Root().string() + " --data-dir " +
        (copy.Folder() / "data").string() + " play --offscreen --no-audio --lang en --frames 5 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    return run.out;
}

TEST(PlayScreens, TheShippedScreensTakeTheRoundPanelsPlace) {
    const std::string shipped = PlayLog(true);
    EXPECT_THAT(shipped, HasSubstr("UI: button \"Play\" at "));
    EXPECT_THAT(shipped, HasSubstr("UI: button \"NextCharacter\" at "));
    EXPECT_THAT(shipped, Not(HasSubstr("Round panel: button")));

    const std::string bare = PlayLog(false);
    EXPECT_THAT(bare, HasSubstr("Round panel: button \"Play\" at "));
    EXPECT_THAT(bare, Not(HasSubstr("UI: button")));
}

}  // namespace
