// The preferences store: strings kept between launches in one JSON file of the data folder.
#include "platform/storage/PreferencesStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/storage/FilePreferencesStore.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::FilePreferencesStore;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::PreferencesStore;
using Engine::Testing::TempDataFolder;

constexpr const char* kCohortKey = "VantuSorboAdapter_Current_Cohort";

// The data folder and the program's store belong to a run.
class PreferencesStoreTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so each has its own run, already
    // alive when the body sets up its data folder.
    Engine::Runtime run;
};

TEST_F(PreferencesStoreTest, ValuesSurviveANewStoreOverTheSameFolder) {
    TempDataFolder folder;
    {
        // Made without a path, the store uses preferences.json in the data folder that the line
        // above put in place.
        FilePreferencesStore store;
        // A missing key gives the fallback, which is empty unless one is passed. Asking does not
        // create the key, as HasKey shows below.
        EXPECT_EQ(store.GetString(kCohortKey), "");
        EXPECT_EQ(store.GetString(kCohortKey, "none"), "none");
        EXPECT_FALSE(store.HasKey(kCohortKey));
        store.SetString(kCohortKey, "B");
        store.SetString("second", "two \"quoted\"");
        store.SetString(kCohortKey, "C");  // replacing keeps the key's place
    }
    // Members stand in the order in which their keys were first set, so the cohort key comes first
    // although it was changed last.
    EXPECT_EQ(folder.Read("preferences.json"),
              "{\"VantuSorboAdapter_Current_Cohort\":\"C\",\"second\":\"two \\\"quoted\\\"\"}");
    FilePreferencesStore again;
    EXPECT_TRUE(again.HasKey(kCohortKey));
    EXPECT_EQ(again.GetString(kCohortKey), "C");
    EXPECT_EQ(again.GetString("second"), "two \"quoted\"");
    again.DeleteKey("second");
    EXPECT_FALSE(again.HasKey("second"));
    // A third store reads the file while the second is still alive, so the deletion must already
    // have been written.
    EXPECT_EQ(FilePreferencesStore().GetString("second", "gone"), "gone");
}

TEST_F(PreferencesStoreTest, DeleteAllRemovesEveryKeyForGood) {
    TempDataFolder folder;
    FilePreferencesStore store;
    store.SetString(kCohortKey, "A");
    store.SetString("other", "1");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey(kCohortKey));
    EXPECT_FALSE(store.HasKey("other"));
    // The store still exists here, so DeleteAll itself wrote the file and did not leave it to the
    // destructor. An empty store is kept as an empty object, not as a missing file.
    EXPECT_EQ(folder.Read("preferences.json"), "{}");
    FilePreferencesStore fresh;
    EXPECT_FALSE(fresh.HasKey(kCohortKey));
    EXPECT_FALSE(fresh.HasKey("other"));
}

TEST_F(PreferencesStoreTest, TheProgramsStoreFollowsTheDataFolder) {
    TempDataFolder first;
    PreferencesStore::Current().SetString("k", "in first");
    {
        TempDataFolder second;  // moves the run's data folder: the store reads the new one
        EXPECT_FALSE(PreferencesStore::Current().HasKey("k"));
        PreferencesStore::Current().SetString("k", "in second");
        EXPECT_EQ(second.Read("preferences.json"), "{\"k\":\"in second\"}");
    }
    // Checks that the write made under the second folder did not land in the first one's file.
    EXPECT_EQ(first.Read("preferences.json"), "{\"k\":\"in first\"}");
}

TEST_F(PreferencesStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const TempDataFolder&)> setUp;
    };
    const Case cases[] = {
        {"malformed", [](const TempDataFolder& f) { f.Write("preferences.json", "{\"k\":"); }},
        {"not an object", [](const TempDataFolder& f) { f.Write("preferences.json", "[\"k\"]"); }},
        {"a value that is not a string",
         [](const TempDataFolder& f) { f.Write("preferences.json", "{\"k\":1}"); }},
        {"empty", [](const TempDataFolder& f) { f.Write("preferences.json", ""); }},
        {"a folder", [](const TempDataFolder& f) { fs::create_directories(f / "preferences.json/x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder folder;
        c.setUp(folder);
        // Noted before the store is made, because the store moves whatever it cannot read out of
        // the way.
        const bool wasFolder = fs::is_directory(folder / "preferences.json");
        const std::string before = folder.Read("preferences.json");
        // Starts before the store is made, so the warning is caught whether it comes on
        // construction or on the first lookup.
        LogCapture log;
        FilePreferencesStore store;
        EXPECT_FALSE(store.HasKey("k"));
        EXPECT_TRUE(
            log.ContainsSubstring(LogLevel::Warning, "preferences.json is unreadable, starting empty"));
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "preferences.json.corrupt"));
        // A folder has no text to compare, so the folder inside it stands for its contents; for a
        // file the aside copy must match the old text exactly.
        if (wasFolder) {
            EXPECT_TRUE(fs::is_directory(folder / "preferences.json.corrupt/x"));
        } else {
            EXPECT_EQ(folder.Read("preferences.json.corrupt"), before);
        }
        // The store stays usable: the next write makes a new file in the freed place, holding just
        // the new key.
        store.SetString("k", "v");
        EXPECT_EQ(folder.Read("preferences.json"), "{\"k\":\"v\"}");
    }
}

TEST_F(PreferencesStoreTest, AFailedWriteIsLoggedAndTheValueStaysForThisRun) {
    TempDataFolder folder;
    // A regular file on the way to the target makes the write fail whatever the user's rights,
    // even for root.
    folder.Write("blocker", "a file where the store's folder should be");
    FilePreferencesStore store(folder / "blocker/preferences.json");
    LogCapture log;
    // SetString does not throw when the file cannot be written. The error is only logged, and the
    // value is then answered from memory.
    store.SetString("k", "v");
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "cannot write"));
    EXPECT_EQ(store.GetString("k"), "v");
}

}  // namespace
