// The program's shell options and the shipped scene's application root: the version the build
// wrote, the data folder option, and the wiring of the root and its companions in Game.json.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include "support/RunProgram.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/GameTypes.h"
#include "game/app/AnalyticsController.h"
#include "game/app/AppController.h"
#include "game/app/AppSettings.h"
#include "game/round/CoreController.h"
#include "platform/data/AssetDatabase.h"
#include "platform/storage/DataFolder.h"
#include "support/TempDataFolder.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Engine::Testing::TempDataFolder;
using ::testing::HasSubstr;

// The assets folder lies directly in the source folder, so its parent is the project's root. A
// trailing slash in SKIRMISH_ASSETS_DIR would break this, since parent_path would then only drop
// the slash.
const fs::path kSourceDir = fs::path(SKIRMISH_ASSETS_DIR).parent_path();

using ToolRun = Engine::Testing::ProgramRun;
using Engine::Testing::RunProgram;
using Engine::Testing::RunShell;

/// The version the project file declares, as major.minor.patch (patch 0 when left out).
// Plain string scanning: std::regex trips a false uninitialised-use warning of g++ 12 under the
// sanitizers.
std::string ProjectVersion() {
    // A file that does not open gives an empty text, so the marker is not found and the result is
    // empty, which the caller treats as a failure.
    std::ifstream in(kSourceDir / "CMakeLists.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    // Must match the project line of CMakeLists.txt to the letter, spaces and case included.
    const std::string marker = "project(skirmish VERSION ";
    const size_t at = s.find(marker);
    if (at == std::string::npos) return "";
    const size_t begin = at + marker.size();
    // The version ends at the first character that is neither a digit nor a dot. If there is none,
    // end is npos and substr simply runs to the end of the text.
    const size_t end = s.find_first_not_of("0123456789.", begin);
    std::string version = s.substr(begin, end - begin);
    // One dot means that the patch was left out: "1.4" becomes "1.4.0", while "1.4.2" has two dots
    // and stays as it is.
    if (std::count(version.begin(), version.end(), '.') == 1) version += ".0";
    return version;
}

TEST(ShellProgram, VersionCarriesTheProjectVersionAndTheBuildsCommit) {
    const ToolRun run = RunProgram("--version");
    ASSERT_EQ(run.exitCode, 0);
    // skirmish <long name> (<long name>-<build number>-<branch>-<commit>)
    const std::string version = ProjectVersion();
    ASSERT_FALSE(version.empty());
    // For version 1.4.0 the output may be "skirmish 1.4.0 (1.4.0-57-main-abc1234)" and a newline.
    // This head covers all up to the build number, and cutting the closing bracket and newline
    // leaves rest as "57-main-abc1234".
    const std::string head = "skirmish " + version + " (" + version + "-";
    ASSERT_EQ(run.out.rfind(head, 0), 0u) << run.out;
    // Keeps the lengths subtracted below from wrapping around: the sizes are unsigned, and the
    // text needs at least the bracket and newline after the head.
    ASSERT_GE(run.out.size(), head.size() + 2);
    ASSERT_EQ(run.out.substr(run.out.size() - 2), ")\n") << run.out;
    const std::string rest = run.out.substr(head.size(), run.out.size() - 2 - head.size());
    const size_t buildEnd = rest.find('-');
    ASSERT_NE(buildEnd, std::string::npos) << rest;
    EXPECT_EQ(rest.find_first_not_of("0123456789"), buildEnd) << "a whole build number first: " << rest;
    // Searched from the end because a branch name may hold dashes itself: in "57-fix-menu-abc1234"
    // the branch is "fix-menu" and the commit "abc1234".
    const size_t commitAt = rest.rfind('-');
    // With a single dash both positions are the same and this fails. Two dashes side by side, an
    // empty branch, fail as well.
    ASSERT_GT(commitAt, buildEnd + 1) << "a branch between the build number and the commit: " << rest;
    const std::string commit = rest.substr(commitAt + 1);
    // Only the commit needs the repository. The checks of the format above have already run when a
    // source tree without git skips the rest.
    if (RunShell("git -C '" + kSourceDir.string() + "' rev-parse HEAD 2>/dev/null").exitCode != 0)
        GTEST_SKIP() << "the source is not a git checkout";
    EXPECT_GE(commit.size(), 7u);
    // The commit built, or one before it when a commit landed between the build and this test.
    EXPECT_EQ(RunShell("git -C '" + kSourceDir.string() + "' merge-base --is-ancestor '" + commit + "' HEAD")
                  .exitCode,
              0)
        << commit;
}

TEST(ShellProgram, TheDataFolderOptionIsListedAndChecked) {
    const ToolRun help = RunProgram("--help");
    EXPECT_THAT(help.out, HasSubstr("--data-dir DIR"));
    EXPECT_THAT(help.out, HasSubstr("$XDG_DATA_HOME/skirmish"));
    // The option without a value and the option with an empty one must both end with exit code 2,
    // not fall back to the default folder.
    EXPECT_EQ(RunProgram("--data-dir").exitCode, 2);
    EXPECT_EQ(RunProgram("--data-dir ''").exitCode, 2);
}

TEST(ShellProgram, TheSceneKeepsItsSavedDataInTheChosenFolderAndTheLevelsToolElsewhereInAThrowAwayOne) {
    TempDataFolder home;
    const fs::path chosen = home / "chosen";
    // Points both places from which the default data folder is derived into the temporary folder.
    // A run that used the default would leave its traces there, where the checks below look for
    // them, and the user's own saved data stays out of the test.
    const std::string environment =
        "HOME='" + home.Path().string() + "' XDG_DATA_HOME='" + (home / "xdg").string() + "'";
    // The scene loads whether or not the warm-ups succeed; the saved data is read on creation.
    RunProgram("--data-dir '" + chosen.string() + "' levels --seed 1", environment);
    EXPECT_EQ(home.Read("chosen/SavedData.json"),
              "{\"inventory\":{\"keys\":[],\"values\":[]},\"vibrationEnabled\":true,\"audioEnabled\":true}");
    RunProgram("levels --seed 1", environment);
    // Nothing creates this folder beforehand, so its mere existence would show that one of the two
    // runs had used the default location.
    EXPECT_FALSE(fs::exists(home / "xdg")) << "the default data folder was touched";
    EXPECT_FALSE(fs::exists(home / ".local"));
}

TEST(ShippedScene, TheApplicationRootIsWiredToTheRoundAndTheSavedData) {
    EnsureGameTypes();
    TempDataFolder data;
    Engine::Testing::TestWorld world;
    // Set after the world has started its run and before the scene is loaded, because the scene's
    // settings read the saved data as soon as they are created.
    Engine::DataFolder::Set(data.Path());
    Engine::AssetDatabase database(SKIRMISH_ASSETS_DIR);
    const auto roots = database.LoadScene("scenes/Game.json", world.runtime());
    AppController* app = nullptr;
    AnalyticsController* analytics = nullptr;
    CoreController* core = nullptr;
    // The three components may sit under different roots, so each root is searched and the first
    // match of each type is kept.
    for (Engine::SceneObject* root : roots) {
        if (!app) app = root->GetComponentInChildren<AppController>(true);
        if (!analytics) analytics = root->GetComponentInChildren<AnalyticsController>(true);
        if (!core) core = root->GetComponentInChildren<CoreController>(true);
    }
    ASSERT_TRUE(app && analytics && core);
    EXPECT_EQ(app->coreGame.Get(), core);
    ASSERT_TRUE(app->savedDataController);
    EXPECT_EQ(app->savedDataController->dataPath, "SavedData.json") << "every player's progress lives there";
    EXPECT_EQ(analytics->app.Get(), app);
    ASSERT_TRUE(AppSettings::Instance());
    // Both must refer to the same controller. Two of them would each hold a record in memory, and
    // a save by one would overwrite what the other had written.
    EXPECT_EQ(AppSettings::Instance()->savedDataController.Get(), app->savedDataController.Get());
    EXPECT_TRUE(fs::exists(data / "SavedData.json")) << "the settings read the saved data on creation";
    world.runtime().NotifyQuit();
}

}  // namespace
