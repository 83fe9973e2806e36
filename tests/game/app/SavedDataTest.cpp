// The game's saved record: its file byte for byte, first launch, bad files and the unit types.
#include "game/app/SavedData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game/GameTypes.h"
#include "game/app/SavedDataController.h"
#include "game/app/SavedDataTU.h"
#include "game/app/SavedDataTUList.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/DataFolder.h"
#include "support/TempDataFolder.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Testing::TempDataFolder;
using Engine::Testing::TestWorld;

// The exact bytes of a record that holds nothing yet: compact JSON, members in a fixed order, no
// newline at the end. Tests compare whole files with it, so a change to the writer's spacing or
// member order fails them even when the data still loads.
constexpr const char* kFirstLaunch =
    "{\"inventory\":{\"keys\":[],\"values\":[]},\"vibrationEnabled\":true,\"audioEnabled\":true}";

class SavedDataTest : public ::testing::Test {
protected:
    // The folder comes first, so that it outlives the world's teardown; the world's run keeps in it.
    SavedDataTest() { Engine::DataFolder::Set(folder.Path()); }

    // Each call adds a new controller to a new scene object while the folder stays the same. A
    // second call therefore stands for the next launch: that controller has no record in memory
    // and has to read what the earlier one saved.
    SavedDataController* MakeController() {
        return world.Make("SavedData")->AddComponent<SavedDataController>();
    }
    // Reads the bytes on disk, not the controller's record in memory, so a change shows here only
    // after SaveData, ResetData or a first load that found no file.
    std::string File() const { return folder.Read(SavedDataController::kDefaultDataPath); }

    TempDataFolder folder;
    TestWorld world;
};

// Checks a record as it stands before anything was earned. It works on counts and switches only,
// so tests compare the file separately.
void ExpectInitial(SavedData& data) {
    for (const SavedDataTUType* type : {&SavedDataTUType::CURRENCY, &SavedDataTUType::BEST_SCORE_DEFAULT,
                                        &SavedDataTUType::LEVEL_IDX, &SavedDataTUType::NO_AD})
        EXPECT_EQ(data.inventory.GetCount(*type), 0);
    // Runs after the four lookups above: a GetCount that inserted the key it did not find would
    // leave 4 entries here instead of 0.
    EXPECT_EQ(data.inventory.Count(), 0u);
    EXPECT_TRUE(data.vibrationEnabled);
    EXPECT_TRUE(data.audioEnabled);
}

// The numbers are what the file stores as "type", so they are a format and not just an enum order.
// Renumbering a category would make existing files load as other units: a key written with 11 is
// the player's level, and one written with 0 is currency.
TEST_F(SavedDataTest, TheSharedUnitTypesHaveTheirStoredCategories) {
    struct Case {
        const SavedDataTUType& type;
        SavedDataTUCategory category;
        int stored;
    };
    const Case cases[] = {{SavedDataTUType::CURRENCY, SavedDataTUCategory::CURRENCY, 0},
                          {SavedDataTUType::NO_AD, SavedDataTUCategory::NO_AD, 2},
                          {SavedDataTUType::BEST_SCORE_DEFAULT, SavedDataTUCategory::BEST_SCORE_DEFAULT, 10},
                          {SavedDataTUType::LEVEL_IDX, SavedDataTUCategory::PLAYER_LEVEL, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(c.type.type, c.category);
        EXPECT_EQ(static_cast<int>(c.type.type), c.stored);
        EXPECT_EQ(c.type.id, "");
    }
    // SKIN is checked apart from the table because skins are told apart by their own id, so no
    // shared unit type stands for them in these tests.
    EXPECT_EQ(static_cast<int>(SavedDataTUCategory::SKIN), 1);
}

TEST_F(SavedDataTest, FirstLaunchWritesAnEmptyInventoryWithBothSwitchesOn) {
    LogCapture log;
    SavedDataController* controller = MakeController();
    // Adding the component touches no file. The first SavedData() call below does the loading and,
    // finding nothing, writes the initial record, so this check has to come before it.
    EXPECT_FALSE(fs::exists(folder / "SavedData.json"));
    ExpectInitial(controller->SavedData());
    EXPECT_EQ(File(), kFirstLaunch);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Loading " + folder.Path().string() + "/SavedData.json"));
    // A missing file is the normal first launch and must not be logged as an error, unlike the
    // unreadable files further down.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The order in the file is the order in which keys were first given, not the order of their
// categories: 11, then 0, then 10. Saving after each step also shows that a later save appends to
// the earlier entries without reordering them.
TEST_F(SavedDataTest, CountsAreStoredInTheOrderTheyWereFirstGiven) {
    SavedDataController* controller = MakeController();
    SavedDataInventory& inventory = controller->SavedData().inventory;
    inventory.AddReward(SavedDataTUType::LEVEL_IDX, 1);
    controller->SaveData();
    inventory.AddReward(SavedDataTUType::CURRENCY, 25);
    controller->SaveData();
    inventory.SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, 340);
    controller->SaveData();
    // keys and values are parallel arrays, joined by position: LEVEL_IDX (11) has 1, CURRENCY (0)
    // has 25 and BEST_SCORE_DEFAULT (10) has 340.
    const std::string expected =
        "{\"inventory\":{\"keys\":[{\"type\":11,\"id\":\"\"},{\"type\":0,\"id\":\"\"},{\"type\":10,\"id\":"
        "\"\"}],"
        "\"values\":[1,25,340]},\"vibrationEnabled\":true,\"audioEnabled\":true}";
    EXPECT_EQ(File(), expected);

    // The next launch reads the same counts, in the same order, and writes the same bytes.
    SavedDataController* next = MakeController();
    SavedData& data = next->SavedData();
    EXPECT_EQ(data.inventory.GetCount(SavedDataTUType::LEVEL_IDX), 1);
    EXPECT_EQ(data.inventory.GetCount(SavedDataTUType::CURRENCY), 25);
    EXPECT_EQ(data.inventory.GetCount(SavedDataTUType::BEST_SCORE_DEFAULT), 340);
    // Adding 0 to an existing entry changes neither its count nor its place. The save after it
    // matters: without it the file would still hold the first controller's bytes, and the
    // comparison would say nothing about what was loaded.
    data.inventory.AddReward(SavedDataTUType::CURRENCY, 0);
    next->SaveData();
    EXPECT_EQ(File(), expected);
}

TEST_F(SavedDataTest, SwitchesAndBigCountsRoundTrip) {
    SavedDataController* controller = MakeController();
    controller->SavedData().vibrationEnabled = false;
    // INT64_MAX needs all 63 value bits. A reader or writer that passed counts through a double,
    // exact only up to 2^53, would turn ...807 into ...808.
    controller->SavedData().inventory.SetCount(SavedDataTUType::CURRENCY, INT64_MAX);
    // The quotes in the id have to be escaped on writing and restored on reading, or the lookup
    // below would miss the entry. The count of -5 shows that SetCount and the file accept negative
    // numbers for a skin.
    controller->SavedData().inventory.SetCount(SavedDataTUType(SavedDataTUCategory::SKIN, "ninja \"2\""), -5);
    controller->SaveData();
    EXPECT_EQ(File(),
              "{\"inventory\":{\"keys\":[{\"type\":0,\"id\":\"\"},{\"type\":1,\"id\":\"ninja \\\"2\\\"\"}],"
              "\"values\":[9223372036854775807,-5]},\"vibrationEnabled\":false,\"audioEnabled\":true}");
    SavedData& back = MakeController()->SavedData();
    EXPECT_FALSE(back.vibrationEnabled);
    EXPECT_EQ(back.inventory.GetCount(SavedDataTUType::CURRENCY), INT64_MAX);
    EXPECT_EQ(back.inventory.GetCount(SavedDataTUType(SavedDataTUCategory::SKIN, "ninja \"2\"")), -5);
}

// A member absent from the file keeps its default, here audio on. Vibration is set to false, the
// opposite of its default, which proves that the file was read and not replaced by initial data.
TEST_F(SavedDataTest, AFileWithoutAudioEnabledLoadsWithAudioOn) {
    const std::string text =
        "{\"inventory\":{\"keys\":[{\"type\":0,\"id\":\"\"}],\"values\":[7]},\"vibrationEnabled\":false}";
    folder.Write("SavedData.json", text);
    SavedData& data = MakeController()->SavedData();
    EXPECT_TRUE(data.audioEnabled);
    EXPECT_FALSE(data.vibrationEnabled);
    // A unit type read back is a new instance and finds the shared one's entry.
    EXPECT_EQ(data.inventory.GetCount(SavedDataTUType::CURRENCY), 7);
    EXPECT_EQ(File(), text);  // loading alone writes nothing
}

// Unknown members are skipped at three depths: beside the inventory, inside it and inside a key.
// The absent vibrationEnabled keeps its default of true.
TEST_F(SavedDataTest, MembersTheRecordDoesNotKnowAreIgnored) {
    folder.Write(
        "SavedData.json",
        "{\"version\":3,\"inventory\":{\"keys\":[{\"type\":11,\"id\":\"\",\"extra\":[]}],\"values\":[4],"
        "\"more\":{}},\"audioEnabled\":false}");
    SavedData& data = MakeController()->SavedData();
    EXPECT_EQ(data.inventory.GetCount(SavedDataTUType::LEVEL_IDX), 4);
    EXPECT_FALSE(data.audioEnabled);
    EXPECT_TRUE(data.vibrationEnabled);
}

// Whatever stands at the path and cannot be loaded is moved to SavedData.json.corrupt, and the
// game goes on with initial data and a fresh file. Loading is all or nothing: one bad member
// discards the whole record.
TEST_F(SavedDataTest, ABadFileLoadsInitialDataAndIsKeptBesideTheNewOne) {
    struct Case {
        const char* name;
        // Puts the bad thing at SavedData.json. It is a function and not a text because some cases
        // need a folder, a link or changed permissions there.
        std::function<void(const TempDataFolder&)> place;
        const char* error;  // part of the logged error
    };
    // Builds a placer that writes the given text. The inner lambda holds its own copy of the text,
    // since it is called from the loop, long after this call has returned.
    auto text = [](std::string t) { return [t](const TempDataFolder& f) { f.Write("SavedData.json", t); }; };
    const Case cases[] = {
        {"malformed", text("{\"inventory\":{\"keys\":[],\"values\":[]},\"vibrationEnabled\":tr"),
         "malformed JSON"},
        {"values shorter than keys",
         text("{\"inventory\":{\"keys\":[{\"type\":0,\"id\":\"\"},{\"type\":11,\"id\":\"\"}],\"values\":[5]}"
              "}"),
         "there are 2 keys and 1 values after deserialization"},
        {"a repeated key",
         text("{\"inventory\":{\"keys\":[{\"type\":0,\"id\":\"\"},{\"type\":0,\"id\":\"\"}],\"values\":[5,6]}"
              "}"),
         "repeats an earlier key"},
        {"inventory not an object", text("{\"inventory\":[]}"), "inventory: expected an object"},
        {"a category as text",
         text("{\"inventory\":{\"keys\":[{\"type\":\"CURRENCY\",\"id\":\"\"}],\"values\":[1]}}"),
         "inventory.keys[0].type: expected an integer"},
        {"an id as a number", text("{\"inventory\":{\"keys\":[{\"type\":0,\"id\":0}],\"values\":[1]}}"),
         "inventory.keys[0].id: expected a string"},
        {"a count as text", text("{\"inventory\":{\"keys\":[{\"type\":0,\"id\":\"\"}],\"values\":[\"1\"]}}"),
         "inventory.values[0]: expected an integer"},
        {"a fractional count", text("{\"inventory\":{\"keys\":[{\"type\":0,\"id\":\"\"}],\"values\":[1.5]}}"),
         "inventory.values[0]: expected an integer"},
        {"a count beyond 64 bits",
         text("{\"inventory\":{\"keys\":[{\"type\":0,\"id\":\"\"}],\"values\":[9223372036854775808]}}"),
         "inventory.values[0]: integer out of range"},
        {"a switch as a number", text("{\"vibrationEnabled\":1}"),
         "vibrationEnabled: expected true or false"},
        {"not an object", text("[1,2]"), "expected an object"},
        {"an empty file", text(""), "malformed JSON"},
        {"a folder in place of the file",
         [](const TempDataFolder& f) { fs::create_directories(f / "SavedData.json/backup"); },
         "Is a directory"},
        {"a link to itself",
         [](const TempDataFolder& f) { fs::create_symlink("SavedData.json", f / "SavedData.json"); },
         "symbolic links"},
        {"no permission",
         [](const TempDataFolder& f) {
             // Reading is refused before any parsing, so the content has no part in the expected
             // error.
             f.Write("SavedData.json", "{}");
             fs::permissions(f / "SavedData.json", fs::perms::none);
         },
         "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The superuser reads whatever the permissions say.
        if (std::string(c.name) == "no permission" && geteuid() == 0) continue;
        // Hides the fixture's folder with one of the case's own, so a .corrupt file kept by one
        // case cannot be mistaken for the next one's. Being declared before the world, it is also
        // destroyed after it.
        TempDataFolder folder;
        c.place(folder);
        const fs::path path = folder / "SavedData.json";
        // symlink_status looks at the entry itself. A check that followed links would fail on the
        // link that points to itself.
        const bool regular = fs::is_regular_file(fs::symlink_status(path));
        const std::string before = regular ? folder.Read("SavedData.json") : "";
        // Remembered so that the kept entry can be compared by type: a folder must be kept as a
        // folder and a link as a link, not as a copy of what it leads to.
        const auto kind = fs::symlink_status(path).type();

        TestWorld world;  // its log capture is the newest, so it hears everything
        // The data folder belongs to the current run, so it is set after this case's world has
        // started its own, and before the controller loads anything.
        Engine::DataFolder::Set(folder.Path());
        const LogCapture& log = world.log();
        SavedDataController* controller = world.Make("SavedData")->AddComponent<SavedDataController>();
        ExpectInitial(controller->SavedData());
        // Reading a plain file here also shows that the folder or link which held the name is gone
        // from it.
        EXPECT_EQ(folder.Read("SavedData.json"), kFirstLaunch);
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, c.error)) << ::testing::PrintToString(log.Texts());
        // What was there is kept, untouched, for recovery by hand.
        const fs::path kept = folder / "SavedData.json.corrupt";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Kept the unreadable file as " + kept.string()));
        EXPECT_EQ(fs::symlink_status(kept).type(), kind);
        if (regular) {
            fs::permissions(kept, fs::perms::owner_read, fs::perm_options::add);
            EXPECT_EQ(folder.Read("SavedData.json.corrupt"), before);
        }
    }
}

TEST_F(SavedDataTest, ResetDataRaisesOnceAndLeavesTheFirstLaunchFile) {
    SavedDataController* controller = MakeController();
    controller->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 100000);
    controller->SavedData().audioEnabled = false;
    // Puts the changed record on disk first. Without this save the file would still be the first
    // launch's, and the last check would pass even if ResetData wrote nothing.
    controller->SaveData();
    int saves = 0;
    // Added after the save above, so the count covers ResetData alone: it must raise the event
    // once, not once for clearing and again for saving.
    controller->onStoredPlayerDataUpdated.AddListener([&] { ++saves; });
    controller->ResetData();
    EXPECT_EQ(saves, 1);
    ExpectInitial(controller->SavedData());
    EXPECT_EQ(File(), kFirstLaunch);
}

// Uses an inventory on its own, with no controller and no file.
TEST_F(SavedDataTest, PricesAndRewardsWithTheGamesUnits) {
    SavedDataInventory inventory;
    SavedDataTUList bundle;
    bundle.content = {SavedDataTU(SavedDataTUType::CURRENCY, 30),
                      SavedDataTU(SavedDataTUCategory::SKIN, "red", 1),
                      SavedDataTU(SavedDataTUCategory::CURRENCY, "", 20)};
    inventory.AddRewards(bundle);
    // The two currency entries of the bundle, 30 given by the shared type and 20 by category and
    // id, are the same key and add up to 50.
    EXPECT_EQ(inventory.GetCount(SavedDataTUType::CURRENCY), 50);
    EXPECT_EQ(inventory.GetCount(SavedDataTUType(SavedDataTUCategory::SKIN, "red")), 1);

    EXPECT_TRUE(inventory.HasCost(SavedDataTU(SavedDataTUType::CURRENCY, 50)));
    // A price of 51 against 50 held is refused as a whole: PayCost returns false and takes
    // nothing, as the next line checks. A price equal to the count, 50, can be paid.
    EXPECT_FALSE(inventory.PayCost(SavedDataTU(SavedDataTUType::CURRENCY, 51)));
    EXPECT_EQ(inventory.GetCount(SavedDataTUType::CURRENCY), 50);
    EXPECT_TRUE(inventory.PayCost(SavedDataTU(SavedDataTUType::CURRENCY, 50)));
    EXPECT_EQ(inventory.GetCount(SavedDataTUType::CURRENCY), 0);
    // Paying down to 0 leaves the entry in the inventory, so ContainsKey tells whether a unit was
    // ever given, not whether some is left.
    EXPECT_TRUE(inventory.ContainsKey(SavedDataTUType::CURRENCY));
    EXPECT_TRUE(inventory.HasCost(SavedDataTU(SavedDataTUType::NO_AD, 0)));  // free, never held
    EXPECT_FALSE(inventory.HasCost(SavedDataTU(SavedDataTUType::NO_AD, 1)));
}

TEST_F(SavedDataTest, TheComponentIsMadeFromDataWithItsFileName) {
    // Registers the game's types. It has to come before the template is loaded, since the template
    // names its component only by the text "SavedDataController".
    EnsureGameTypes();
    auto& registry = Engine::TypeRegistry::Instance();
    Engine::AssetDatabase db(folder.Path());
    db.AddFile("templates/App.json",
               R"({"template": {"name": "App", "components": [{"type": "SavedDataController",
                   "fields": {"dataPath": "profiles/main.json"}}]}})");
    Engine::SceneObject* app = Engine::Instantiate(db.LoadTemplate("templates/App.json"));
    auto* controller = app->GetComponent<SavedDataController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->dataPath, "profiles/main.json");  // copied with the template
    // Called for its effect: the first access loads the record and, with no file there, writes
    // one. The profiles folder does not exist before this, so saving has to create it.
    controller->SavedData();
    EXPECT_EQ(folder.Read("profiles/main.json"), kFirstLaunch);
    Engine::WriteContext ctx;
    EXPECT_EQ(registry.Find("SavedDataController")->write(*controller, ctx).dump(),
              "{\"dataPath\":\"profiles/main.json\"}");
    // The template changes only the instance made from it; a controller built in code still has
    // the default path.
    EXPECT_EQ(SavedDataController().dataPath, "SavedData.json");
}

}  // namespace
