// The progression of a CoreDef is private: read through GetProgression, yet still read from and
// written to data like every other field.
#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "game/round/CoreDef.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/FieldIO.h"
#include "platform/data/TypeRegistry.h"

namespace {

// Shows that a CoreDef gets its progression from JSON and writes it back by path, although outside
// code cannot name the member. The concept settles the access question at compile time:
// def.progression depends on T, so a private member makes it false instead of breaking the build.
// The tests then follow a reference from file to object and back to its path, and check a CoreDef
// made in code before and after SetProgression.
template <class T>
concept ProgressionIsPublic = requires(T& def) {
    def.progression;
};

static_assert(!ProgressionIsPublic<CoreDef>, "the progression is read through GetProgression only");

TEST(CoreDefProgression, IsLoadedFromDataAndWrittenBack) {
    EnsureGameTypes();
    Engine::AssetDatabase db("/nonexistent-assets");
    db.AddFile("defs/Levels.json", R"({"type": "ProgressionDef", "fields": {"sameTeamIfRetry": true,
        "levels": [{"levelCount": 4, "sectionCount": 2}]}})");
    db.AddFile("defs/Core.json",
               R"({"type": "CoreDef", "fields": {"winScore": 3, "progression": "defs/Levels.json"}})");
    const CoreDef& def = db.Load<CoreDef>("defs/Core.json");
    const ProgressionDef& levels = db.Load<ProgressionDef>("defs/Levels.json");
    // Comparing addresses proves that the reference and a direct load of the same path give one
    // shared object, not two equal ones.
    EXPECT_EQ(def.GetProgression(), &levels);
    // The only entry has levelCount 4 and covers indices 0 to 3, so 3 is the last index inside it.
    EXPECT_EQ(def.GetLevel(3).sectionCount, 2);

    Engine::WriteContext ctx;
    // The progression is written as a path, not as a nested object, so the context carries the
    // database that loaded it.
    ctx.database = &db;
    const Engine::Json written = Engine::TypeRegistry::Instance().Find("CoreDef")->write(def, ctx);
    EXPECT_EQ(written.at("progression"), "defs/Levels.json");
}

TEST(CoreDefProgression, IsNoneUntilSet) {
    CoreDef def;
    EXPECT_EQ(def.GetProgression(), nullptr);
    // With no progression there is no list to search, and the lookup throws instead of following a
    // null pointer.
    EXPECT_THROW(def.GetLevel(0), std::out_of_range);
    ProgressionDef levels;
    def.SetProgression(&levels);
    EXPECT_EQ(def.GetProgression(), &levels);
}

}  // namespace
