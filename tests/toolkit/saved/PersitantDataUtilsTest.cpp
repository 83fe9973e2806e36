// Records as JSON files of the persistent data folder: paths, saving, loading, unreadable files.
#include "toolkit/saved/PersitantDataUtils.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "SavedTestRecord.h"
#include "platform/core/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/storage/FileStorage.h"
#include "support/TempDataFolder.h"

namespace Vantu::Toolkit {
namespace {

namespace fs = std::filesystem;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Testing::TempDataFolder;
using SavedTesting::Record;

// The data folder belongs to a run.
class PersitantDataUtilsTest : public ::testing::Test {
protected:
    // As a fixture member the run exists before a test body creates its TempDataFolder and is
    // destroyed after it.
    Engine::Runtime run;
};

TEST_F(PersitantDataUtilsTest, TheFullPathIsTheDataFolderASlashAndTheSubPath) {
    TempDataFolder folder;
    // The path is only put together here; neither the folder "a" nor the file exists.
    EXPECT_EQ(PersitantDataUtils::GetFullPersitantPath("a/b.json"), folder.Path().string() + "/a/b.json");
}

TEST_F(PersitantDataUtilsTest, SaveThenLoadGivesTheRecordBack) {
    TempDataFolder folder;
    Record r;
    // "z" goes in before "a" so that the expected text below also proves that the stored lists
    // keep the order of insertion and are not sorted.
    r.counts.Set("z", 3);
    r.counts.Set("a", -4);
    r.name = "saved";
    r.flag = false;
    PersitantDataUtils::SaveData("sub/r.json", r);
    EXPECT_EQ(folder.Read("sub/r.json"),
              "{\"counts\":{\"keys\":[\"z\",\"a\"],\"values\":[3,-4]},\"name\":\"saved\",\"flag\":false}");

    // Started after the save, so the exact list of texts below holds only what loading logs.
    LogCapture log;
    std::optional<Record> back;
    ASSERT_TRUE(PersitantDataUtils::LoadData("sub/r.json", back));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->name, "saved");
    EXPECT_FALSE(back->flag);
    EXPECT_EQ(*back->counts.Find("a"), -4);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Loading " + folder.Path().string() + "/sub/r.json"});
}

TEST_F(PersitantDataUtilsTest, NoFileLoadsNothingAfterLoggingThePath) {
    TempDataFolder folder;
    LogCapture log;
    // Starts out filled, to show that a failed load clears the result and does not leave an old
    // record for the caller to use.
    std::optional<Record> out = Record{};
    EXPECT_FALSE(PersitantDataUtils::LoadData("none.json", out));
    EXPECT_FALSE(out.has_value());
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Loading " + folder.Path().string() + "/none.json"});
}

TEST_F(PersitantDataUtilsTest, AFileThatCannotBeUsedIsLoggedAndKeptAside) {
    struct Case {
        const char* name;
        const char* text;  // null: a folder stands there
        const char* error;
    };
    // Each error is a part of the logged message. In "lists disagree" the JSON itself is well
    // formed; it is the dictionary that refuses one key with no values.
    const Case cases[] = {
        {"malformed", "{\"name\":", "malformed JSON"},
        {"wrong kind", "{\"flag\":\"yes\"}", "flag: expected true or false"},
        {"lists disagree", "{\"counts\":{\"keys\":[\"a\"],\"values\":[]}}", "there are 1 keys and 0 values"},
        {"a folder", nullptr, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder folder;
        if (c.text) {
            folder.Write("r.json", c.text);
        } else {
            // The inner folder shows later that the whole tree was moved aside, not replaced by a
            // new empty folder.
            fs::create_directories(folder / "r.json/inside");
        }
        LogCapture log;
        std::optional<Record> out;
        EXPECT_FALSE(PersitantDataUtils::LoadData("r.json", out));
        EXPECT_FALSE(out.has_value());
        // An assertion that stops the test, because the next check prints the first error and
        // needs one to be there.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, c.error)) << log.Texts(LogLevel::Error)[0];
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "Kept the unreadable file as " + (folder / "r.json.corrupt").string()));
        // The file is moved, not copied, so a later load finds nothing at this path and does not
        // fail on the same content again.
        EXPECT_FALSE(fs::exists(folder / "r.json"));
        if (c.text) {
            EXPECT_EQ(folder.Read("r.json.corrupt"), c.text);
        } else {
            EXPECT_TRUE(fs::is_directory(folder / "r.json.corrupt/inside"));
        }
    }
}

TEST_F(PersitantDataUtilsTest, AFailedSaveIsLoggedNotThrown) {
    TempDataFolder folder;
    // A folder with something in it cannot be replaced by a file, so the write fails. Unlike a
    // removed write permission, this also works when the tests run as root.
    fs::create_directories(folder / "r.json/inside");
    Record r;
    LogCapture log;
    EXPECT_NO_THROW(PersitantDataUtils::SaveData("r.json", r));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "cannot write " + (folder / "r.json").string()));
}

TEST_F(PersitantDataUtilsTest, ASaveWhoseFolderCannotBeFlushedIsKeptWithAWarning) {
    TempDataFolder folder;
    Record r;
    r.name = "kept";
    // Makes the flush of the folder report an I/O error. The record itself has been written by
    // then, so this counts as a warning and the file must load as usual.
    Engine::ScopedFolderSyncOverride failing([](const fs::path&) { return EIO; });
    LogCapture log;
    PersitantDataUtils::SaveData("r.json", r);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "the save may not survive a power loss"));
    std::optional<Record> back;
    ASSERT_TRUE(PersitantDataUtils::LoadData("r.json", back));
    EXPECT_EQ(back->name, "kept");
}

TEST_F(PersitantDataUtilsTest, RemoveDeletesTheFileWhenThere) {
    TempDataFolder folder;
    folder.Write("r.json", "{}");
    PersitantDataUtils::RemoveData("r.json");
    EXPECT_FALSE(fs::exists(folder / "r.json"));
    // Capturing starts after the first removal, so the check covers only the second one, where the
    // file is already gone: that is no error and logs nothing.
    LogCapture log;
    PersitantDataUtils::RemoveData("r.json");
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(PersitantDataUtilsTest, ASubPathMustNameAFileInsideTheFolder) {
    TempDataFolder folder;
    Record r;
    std::optional<Record> out;
    // "a/../../b.json" starts inside the folder but climbs out of it, while "sub/.." stays inside
    // but names a folder instead of a file. These are mistakes of the caller and throw, whereas
    // trouble with the file itself is only logged.
    for (const char* bad : {"", "/etc/passwd", "../outside.json", "a/../../b.json", "sub/", ".", "sub/.."}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(PersitantDataUtils::SaveData(bad, r), std::invalid_argument);
        // The cast drops the result on purpose, as the call is expected to throw and not to
        // return.
        EXPECT_THROW((void)PersitantDataUtils::LoadData(bad, out), std::invalid_argument);
        EXPECT_THROW(PersitantDataUtils::RemoveData(bad), std::invalid_argument);
    }
    // The data folder itself was never touched.
    EXPECT_TRUE(fs::is_directory(folder.Path()));
    // Also shows that the path is checked before anything is created: no "sub" folder was left
    // behind.
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

}  // namespace
}  // namespace Vantu::Toolkit
