// The --open-urls switch of play: listed with what it does, a plain switch, and play's alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/RunProgram.h"

namespace {

using Engine::Testing::RunProgram;
using Engine::Testing::RunShell;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(OpenUrlsOption, PlayListsItAndSaysAddressesAreOnlyLoggedWithoutIt) {
    const auto help = RunProgram("play --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.out, HasSubstr("--open-urls"));
    // The sentence is matched in two pieces, so the test holds whatever line break or indentation
    // the help puts between them.
    EXPECT_THAT(help.out, HasSubstr("hand the addresses the game opens (the store's rating page) to the"));
    EXPECT_THAT(help.out, HasSubstr("system's opener; without it they are only logged"));
    EXPECT_THAT(RunProgram("sim --help").out, Not(HasSubstr("--open-urls")));
}

TEST(OpenUrlsOption, ItTakesNoValue) {
    // The order of the redirections matters: stderr first takes over the captured stdout, then
    // stdout is dropped, so run.out holds only the error text. Swapped, both would go to
    // /dev/null.
    const auto run = RunShell(std::string(SKIRMISH_PROGRAM) + " play --open-urls=yes 2>&1 >/dev/null");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.out, HasSubstr("--open-urls"));
}

}  // namespace
