// The generic saved-data component: lazy load, initial data, save order and failures.
#include "toolkit/saved/SavedDataController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "SavedTestRecord.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "support/TempDataFolder.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Testing::TempDataFolder;
using Engine::Testing::TestWorld;
using SavedTesting::kInitialText;
using SavedTesting::RecordController;

class SavedDataControllerTest : public ::testing::Test {
protected:
    // The folder is the world's run's before the controller reads it on creation.
    SavedDataControllerTest() {
        // The temporary folder is constructed before the world, so its path has to be set once the
        // world's run exists.
        Engine::DataFolder::Set(folder.Path());
        // Creating the component reads no file yet, which lets the tests write record.json, or
        // change dataPath, before the first use.
        controller = world.Make("Saved")->AddComponent<RecordController>();
    }

    TempDataFolder folder;  // outlives the world's teardown
    TestWorld world;
    RecordController* controller = nullptr;
};

TEST_F(SavedDataControllerTest, TheFirstReadWithoutAFileWritesTheInitialData) {
    int saves = 0;
    controller->onStoredPlayerDataUpdated.AddListener([&] { ++saves; });
    EXPECT_FALSE(controller->HasSavedData());
    // Asking HasSavedData must not start the lazy load, or the initial file would exist by now.
    EXPECT_FALSE(fs::exists(folder / "record.json"));
    EXPECT_EQ(controller->SavedData().name, "initial");
    EXPECT_EQ(controller->filled, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(folder.Read("record.json"), kInitialText);
    // Later reads use the record in memory.
    controller->SavedData().name = "changed";
    // SavedData hands out the record itself, so the change above is seen by the next read.
    // Changing it does not save: the count stays at 1.
    EXPECT_EQ(controller->SavedData().name, "changed");
    EXPECT_EQ(saves, 1);
}

TEST_F(SavedDataControllerTest, AnExistingFileIsLoadedAndNotRewritten) {
    // The text leaves out "flag" to cover files that lack a member.
    folder.Write("record.json", "{\"name\":\"from file\",\"counts\":{\"keys\":[\"k\"],\"values\":[12]}}");
    int saves = 0;
    controller->onStoredPlayerDataUpdated.AddListener([&] { ++saves; });
    EXPECT_EQ(controller->SavedData().name, "from file");
    EXPECT_TRUE(controller->SavedData().flag);  // absent: a new record's value
    EXPECT_EQ(*controller->SavedData().counts.Find("k"), 12);
    // The initial data must not be filled in over a loaded record, where it would replace the
    // stored name.
    EXPECT_EQ(controller->filled, 0);
    EXPECT_EQ(saves, 0);
}

TEST_F(SavedDataControllerTest, AnUnusableFileIsReplacedByTheInitialDataAndKept) {
    // Two keys but one value: valid JSON that the dictionary refuses. The load then fails, the
    // file is set aside, and the controller goes on as on a first launch.
    folder.Write("record.json", "{\"counts\":{\"keys\":[\"a\",\"b\"],\"values\":[1]}}");
    EXPECT_EQ(controller->SavedData().name, "initial");
    EXPECT_EQ(folder.Read("record.json"), kInitialText);
    EXPECT_EQ(folder.Read("record.json.corrupt"), "{\"counts\":{\"keys\":[\"a\",\"b\"],\"values\":[1]}}");
}

TEST_F(SavedDataControllerTest, ListenersHearOfASaveBeforeTheFileIsWritten) {
    controller->SavedData();  // first launch file
    std::vector<std::string> seen;
    // The listener notes the record in memory and the file side by side. At that moment the record
    // already says "next" while the file still holds the initial text. The single entry in seen
    // also proves that one save notifies once.
    controller->onStoredPlayerDataUpdated.AddListener(
        [&] { seen.push_back(controller->SavedData().name + " | " + folder.Read("record.json")); });
    controller->SavedData().name = "next";
    controller->SaveData();
    EXPECT_EQ(seen, std::vector<std::string>{std::string("next | ") + kInitialText});
    EXPECT_EQ(folder.Read("record.json"),
              "{\"counts\":{\"keys\":[\"start\"],\"values\":[1]},\"name\":\"next\",\"flag\":true}");
}

TEST_F(SavedDataControllerTest, AFailingListenerIsLoggedAndTheSaveGoesOn) {
    controller->SavedData();
    controller->onStoredPlayerDataUpdated.AddListener([] { throw std::runtime_error("listener broke"); });
    // Changed so that the file shows whether the save really went on after the listener threw.
    controller->SavedData().flag = false;
    LogCapture log;
    controller->SaveData();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "listener broke"));
    EXPECT_EQ(folder.Read("record.json"),
              "{\"counts\":{\"keys\":[\"start\"],\"values\":[1]},\"name\":\"initial\",\"flag\":false}");
}

TEST_F(SavedDataControllerTest, SavingBeforeAnyReadLoadsFirst) {
    folder.Write("record.json", "{\"name\":\"on disk\"}");
    // No read came before this call. Saving a new record here would wipe out "on disk", so
    // SaveData has to load first. The file then gains the members it lacked, with the values of a
    // new record.
    controller->SaveData();
    EXPECT_EQ(folder.Read("record.json"),
              "{\"counts\":{\"keys\":[],\"values\":[]},\"name\":\"on disk\",\"flag\":true}");
}

TEST_F(SavedDataControllerTest, ResetDataSavesTheInitialDataOnce) {
    controller->SavedData().name = "progress";
    controller->SavedData().counts.Set("coins", 99);
    controller->SaveData();
    // Counting starts after the save above, so the 1 expected below belongs to ResetData alone; no
    // further SaveData call is needed.
    int saves = 0;
    controller->onStoredPlayerDataUpdated.AddListener([&] { ++saves; });
    controller->ResetData();
    EXPECT_EQ(saves, 1);
    // FillInitialData only sets "start" and the name, so "coins" would survive if the reset filled
    // the old record instead of a new one.
    EXPECT_EQ(controller->SavedData().counts.Find("coins"), nullptr);
    EXPECT_EQ(folder.Read("record.json"), kInitialText);
}

TEST_F(SavedDataControllerTest, SetSavedDataWritesNothing) {
    controller->SavedData();
    SavedTesting::Record other;
    other.name = "replaced";
    controller->SetSavedData(other);
    EXPECT_EQ(controller->SavedData().name, "replaced");
    // The file keeps its old content until SaveData is called; a caller who wants the replacement
    // stored has to do that.
    EXPECT_EQ(folder.Read("record.json"), kInitialText);
}

TEST_F(SavedDataControllerTest, AFailedWriteKeepsTheRecordAndTheNextSaveTriesAgain) {
    // Works because the path is not used until the first read below.
    controller->dataPath = "sub/record.json";
    // A plain file named "sub" makes it impossible to create the folder of that name, so writing
    // fails until it is removed.
    folder.Write("sub", "a file where the folder should be");
    LogCapture log;
    EXPECT_EQ(controller->SavedData().name, "initial");  // the first write fails
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "cannot write"));
    controller->SavedData().name = "kept in memory";
    controller->SaveData();
    // A failed save does not roll back or reload the record, so the progress in memory is there
    // for the next try.
    EXPECT_EQ(controller->SavedData().name, "kept in memory");
    fs::remove(folder / "sub");
    // With the obstacle gone, the same call creates the folder and writes the current record.
    controller->SaveData();
    EXPECT_EQ(folder.Read("sub/record.json"),
              "{\"counts\":{\"keys\":[\"start\"],\"values\":[1]},\"name\":\"kept in memory\",\"flag\":true}");
}

}  // namespace
