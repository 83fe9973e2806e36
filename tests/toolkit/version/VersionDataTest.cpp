// The version record: its formats, finding it as the built-in resource "Version", and the build
// script that writes it.
#include "toolkit/version/VersionData.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/DataError.h"
#include "support/TempDataFolder.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/version/VersionUtils.h"

namespace Vantu::Toolkit {
namespace {

namespace fs = std::filesystem;
using Engine::AssetDatabase;
using Engine::Testing::TempDataFolder;

/// The toolkit's registration is what makes "VersionData" files loadable.
void EnsureVersionType() { EnsureToolkitTypes(); }

// Creates the parent folders first, because an output stream does not make them and "resources/"
// is absent from a new temporary folder. The unnamed stream closes at the end of its statement, so
// the text is on disk before a database looks for it.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Joins the record's JSON by hand and escapes nothing, so branch and commit must hold no double
// quotes or backslashes.
std::string Resource(int major, int minor, int build, int cloud, const std::string& branch,
                     const std::string& commit) {
    return "{\"type\":\"VersionData\",\"fields\":{\"VersionMajor\":" + std::to_string(major) +
           ",\"VersionMinor\":" + std::to_string(minor) + ",\"VersionBuild\":" + std::to_string(build) +
           ",\"CloudBuildNumber\":" + std::to_string(cloud) + ",\"Branch\":\"" + branch +
           "\",\"CommitId\":\"" + commit + "\"}}";
}

TEST(VersionDataTest, FormatsTheVersionForMenusDebugAndAnalytics) {
    struct Case {
        int major, minor, build, cloud;
        const char* branch;
        const char* commit;
        int code;
        const char* longName;
        const char* name;
        const char* source;
        const char* full;
    };
    // The code is major * 1000000 + minor * 1000 + build: 2, 5, 17 gives 2000000 + 5000 + 17 =
    // 2005017, and -1, 2, 3 gives -1000000 + 2000 + 3 = -997997. The row 2147, 483, 648 adds up to
    // 2147483648, one past the largest int, and wraps to the smallest. That value is written as
    // -2147483647 - 1 because the literal 2147483648 does not fit an int.
    const Case cases[] = {
        {2, 5, 17, 340, "main", "abc123", 2005017, "2.5.17", "2.5", "main-abc123", "2.5.17-340-main-abc123"},
        {0, 1, 1, 0, "local", "unknown", 1001, "0.1.1", "0.1", "local-unknown", "0.1.1-0-local-unknown"},
        {1, 0, 999, 7, "feature/x", "", 1000999, "1.0.999", "1.0", "feature/x-", "1.0.999-7-feature/x-"},
        // 32-bit arithmetic: past the range the code wraps, as the devices' int does.
        {2147, 483, 648, 1, "b", "c", -2147483647 - 1, "2147.483.648", "2147.483", "b-c",
         "2147.483.648-1-b-c"},
        {-1, 2, 3, -4, "b", "c", -997997, "-1.2.3", "-1.2", "b-c", "-1.2.3--4-b-c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full);
        VersionData v;
        v.VersionMajor = c.major;
        v.VersionMinor = c.minor;
        v.VersionBuild = c.build;
        v.CloudBuildNumber = c.cloud;
        v.Branch = c.branch;
        v.CommitId = c.commit;
        EXPECT_EQ(v.GetVersionCode(), c.code);
        EXPECT_EQ(v.GetVersionLongName(), c.longName);
        EXPECT_EQ(v.GetVersionName(), c.name);
        // The parts are joined with dashes whatever they hold: an empty commit leaves the dash at
        // the end ("feature/x-"), and a cloud number of -4 gives two in a row ("-1.2.3--4-b-c").
        EXPECT_EQ(v.GetSourceVersion(), c.source);
        EXPECT_EQ(v.GetFullDebugVersion(), c.full);
    }
}

TEST(VersionDataTest, TheResourceNamedVersionIsLoadedFromTheAssetsFolder) {
    EnsureVersionType();
    TempDataFolder root;
    WriteFile(root / "resources/Version.json", Resource(2, 5, 17, 340, "main", "abc123"));
    AssetDatabase database(root.Path());
    EXPECT_EQ(VersionUtils::VersionDataPath, "Version");
    VersionData& v = VersionUtils::GetVersionData(database);
    EXPECT_EQ(v.GetFullDebugVersion(), "2.5.17-340-main-abc123");
    EXPECT_EQ(&VersionUtils::GetVersionData(database), &v);  // one shared asset
    // Members left out keep a fresh asset's values.
    AssetDatabase partial(root.Path());
    // The added text is what this database loads, not the 2.5.17 record written to the same path
    // above. Only the 4 comes from it; 0.1, cloud number 0, "local" and "unknown" are the values a
    // new VersionData starts with.
    partial.AddFile("resources/Version.json", "{\"type\":\"VersionData\",\"fields\":{\"VersionBuild\":4}}");
    EXPECT_EQ(VersionUtils::GetVersionData(partial).GetFullDebugVersion(), "0.1.4-0-local-unknown");
}

TEST(VersionDataTest, WithoutItInTheAssetsTheBuildsResourceIsUsed) {
    EnsureVersionType();
    TempDataFolder assets;
    TempDataFolder built;
    // The build's folder holds Version.json directly, whereas an assets folder keeps it under
    // "resources/".
    WriteFile(built / "Version.json", Resource(3, 1, 4, 15, "release", "f00d"));
    VersionUtils::SetBuildResourcesFolder(built.Path());
    AssetDatabase database(assets.Path());
    EXPECT_EQ(VersionUtils::GetVersionData(database).GetFullDebugVersion(), "3.1.4-15-release-f00d");
    // One in the assets folder wins.
    WriteFile(assets / "resources/Version.json", Resource(9, 9, 9, 9, "assets", "a"));
    // The build's folder is still set here, so both records can be found and 9.9.9 shows which one
    // is preferred.
    AssetDatabase second(assets.Path());
    EXPECT_EQ(VersionUtils::GetVersionData(second).GetVersionLongName(), "9.9.9");
    // The folder is kept by VersionUtils, not by a database, so it would outlive this test and let
    // later ones find the record of 3.1.4. Each test that sets it clears it at its end.
    VersionUtils::SetBuildResourcesFolder({});
}

TEST(VersionDataTest, AMissingOrMistypedResourceIsADataError) {
    EnsureVersionType();
    TempDataFolder assets;
    TempDataFolder emptyBuild;
    // An empty build folder makes sure the fallback finds nothing either. A missing record must
    // then throw instead of passing for a fresh asset's 0.1 version.
    VersionUtils::SetBuildResourcesFolder(emptyBuild.Path());
    AssetDatabase missing(assets.Path());
    EXPECT_THROW(VersionUtils::GetVersionData(missing), Engine::DataError);
    AssetDatabase mistyped(assets.Path());
    // The file is well-formed and has the right name, but it declares another type, so the lookup
    // must check the type as well as the name.
    mistyped.AddFile("resources/Version.json", "{\"type\":\"Material\",\"fields\":{}}");
    EXPECT_THROW(VersionUtils::GetVersionData(mistyped), Engine::DataError);
    VersionUtils::SetBuildResourcesFolder({});
}

TEST(VersionDataTest, SavingOutsideTheEditorOnlyLogsAnError) {
    Engine::LogCapture log;
    VersionData v;
    VersionUtils::SaveVersionData(v);
    // Comparing the whole list requires exactly one error, so a second message would fail the test
    // too.
    EXPECT_EQ(log.Texts(Engine::LogLevel::Error),
              std::vector<std::string>{
                  "SaveVersionData should be called only in editor (nothing done outside editor)"});
}

// ---- The build script --------------------------------------------------------------------------

const fs::path kScript = fs::path(SKIRMISH_SOURCE_DIR) / "cmake/WriteVersionResource.cmake";

// Returns the status of std::system as it comes; callers compare it only with 0, which means
// success. The redirection is added at the end, so the command should be a single one: in a chain
// it would cover just the last part.
int Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// Runs the script as the build does, with SKIRMISH_BUILD_NUMBER set to buildNumber (or unset).
int WriteResource(const fs::path& output, const std::string& version, const fs::path& sourceDir,
                  const char* buildNumber) {
    std::string command;
    if (buildNumber)
        command = std::string("SKIRMISH_BUILD_NUMBER='") + buildNumber + "' ";
    else
        command = "env -u SKIRMISH_BUILD_NUMBER ";
    // The definitions have to come before -P, or cmake does not pass them to the script. Single
    // quotes keep a path with spaces, such as the folder "no build number", in one argument; a
    // path with a single quote in it would break the command. In the branch without a number, env
    // -u removes a value inherited from the machine that runs the tests.
    command += "cmake -DOUTPUT='" + output.string() + "' -DPROJECT_VERSION=" + version + " -DSOURCE_DIR='" +
               sourceDir.string() + "' -P '" + kScript.string() + "'";
    return Shell(command);
}

// Returns what the command prints on standard output, without the line ends at its end, so a hash
// can be compared directly. If the pipe cannot be opened the result is empty; the command's exit
// status is not passed on.
std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
        pclose(pipe);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

TEST(VersionResourceScriptTest, WritesTheProjectVersionTheBuildNumberAndTheSource) {
    EnsureVersionType();
    ASSERT_TRUE(fs::exists(kScript)) << kScript;
    TempDataFolder work;
    // A small repository on a known branch.
    const fs::path repo = work / "repo";
    fs::create_directories(repo);
    // The double quotes belong to the branch name. They would end a JSON string early, so the
    // record loads with the right branch only if the script escapes them.
    ASSERT_EQ(Shell("git -C '" + repo.string() + "' init -q -b 'feature/\"odd\"'"), 0);
    // Name and mail are given on the command line so the commit works on a machine without a git
    // configuration. It may be empty because the test needs only a HEAD with a hash.
    ASSERT_EQ(Shell("git -C '" + repo.string() +
                    "' -c user.name=t -c user.email=t@t commit -q --allow-empty -m first"),
              0);
    const std::string head = Output("git -C '" + repo.string() + "' rev-parse HEAD");
    ASSERT_EQ(head.size(), 40u);

    struct Case {
        const char* name;
        const char* version;
        fs::path source;
        const char* buildNumber;
        std::string longName;
        int cloud;
        std::string branch;  // empty: check the commit against the repository
    };
    // "12a" is not taken as 12 but replaced by 0, "007" becomes 7, since JSON numbers allow no
    // leading zeros, and "4.2" is filled up to 4.2.0.
    const Case cases[] = {
        {"in a repository", "2.5.17", repo, "340", "2.5.17", 340, "feature/\"odd\""},
        {"no build number", "0.1.0", repo, nullptr, "0.1.0", 0, "feature/\"odd\""},
        {"a build number that is not a number", "0.1.0", repo, "12a", "0.1.0", 0, "feature/\"odd\""},
        {"two-part version", "4.2", repo, "007", "4.2.0", 7, "feature/\"odd\""},
        {"outside any repository", "1.2.3", work / "plain", "5", "1.2.3", 5, "local"},
    };
    // This folder lies beside the repository, not in it. Git also searches the parent folders, so
    // the case needs a temporary folder that is itself outside any repository.
    fs::create_directories(work / "plain");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes below a folder of its own, which then serves as the assets root, so no
        // case can read the record of another.
        const fs::path output = work / c.name / "resources/Version.json";
        ASSERT_EQ(WriteResource(output, c.version, c.source, c.buildNumber), 0);
        AssetDatabase database(work / c.name);
        VersionData& v = VersionUtils::GetVersionData(database);
        EXPECT_EQ(v.GetVersionLongName(), c.longName);
        EXPECT_EQ(v.CloudBuildNumber, c.cloud);
        EXPECT_EQ(v.Branch, c.branch);
        if (c.branch == "local") {
            EXPECT_EQ(v.CommitId, "unknown");
        } else {
            // The script may shorten the hash. Searching backwards from position 0 can match only
            // at the start, which makes the next check a prefix test; the minimum of 7 characters
            // is needed because an empty id would pass as a prefix of anything.
            EXPECT_GE(v.CommitId.size(), 7u);
            EXPECT_EQ(head.rfind(v.CommitId, 0), 0u) << v.CommitId << " is not a prefix of " << head;
        }
    }
}

TEST(VersionResourceScriptTest, AnUnchangedRecordLeavesTheFileAlone) {
    TempDataFolder work;
    const fs::path output = work / "resources/Version.json";
    ASSERT_EQ(WriteResource(output, "1.0.0", work.Path(), "1"), 0);
    const auto written = fs::last_write_time(output);
    // Moves the file's time back an hour, so that a rewrite shows even if both runs fall within
    // the resolution of the file system's clock. The same inputs must keep the old time; 1.0.1
    // must replace it.
    fs::last_write_time(output, written - std::chrono::hours(1));
    ASSERT_EQ(WriteResource(output, "1.0.0", work.Path(), "1"), 0);
    EXPECT_EQ(fs::last_write_time(output), written - std::chrono::hours(1));
    ASSERT_EQ(WriteResource(output, "1.0.1", work.Path(), "1"), 0);
    EXPECT_NE(fs::last_write_time(output), written - std::chrono::hours(1));
    // A malformed version has to end the script with a non-zero status, which a build can notice.
    EXPECT_NE(WriteResource(work / "x.json", "not-a-version", work.Path(), "1"), 0);
}

}  // namespace
}  // namespace Vantu::Toolkit
