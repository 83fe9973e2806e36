// The game's own definitions, arenas and sounds: every arena sets up into a walkable, connected
// mesh with room for its teams, and the progression assembles levels that ramp up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/GameTypes.h"
#include "game/round/CoreDef.h"
#include "game/round/LevelGenerator.h"
#include "platform/audio/AudioClip.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/navigation/NavMesh.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Engine::Vector3;

// The arena outside the progression, for benchmarks and the simulator.
constexpr const char* kStressArena = "templates/stress/Stress.json";

// Section templates the progression's editor folders hold, as asset paths.
std::vector<std::string> SectionDirTemplates(const ProgressionDef& progression) {
    std::vector<std::string> paths;
    for (const std::string& dir : progression.sectionDirs)
        for (const auto& entry : fs::directory_iterator(fs::path(SKIRMISH_ASSETS_DIR) / dir))
            if (entry.path().extension() == ".json")
                paths.push_back(dir + "/" + entry.path().filename().string());
    // Directory iteration has no specified order; sorting makes the result the same on every
    // machine.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Throws instead of returning null, so callers can use the reference unchecked and a broken
// template is reported with its path. The template itself is returned, not a copy, and tests below
// compare such references by address.
Section& LoadArena(Engine::AssetDatabase& db, const std::string& path) {
    Section* section = db.LoadTemplate(path).GetComponent<Section>();
    if (!section) throw std::runtime_error(path + ": no Section on the template's root");
    return *section;
}

// Supplies the parameters of ShippedArena, so it runs while tests are registered, before a fixture
// or asset database exists, and works from the file system alone. A file added to the sections
// folder is tested without further changes here. The stress arena is appended after the sort and
// so comes last.
std::vector<std::string> AllArenas() {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(fs::path(SKIRMISH_ASSETS_DIR) / "templates/sections"))
        paths.push_back("templates/sections/" + entry.path().filename().string());
    std::sort(paths.begin(), paths.end());
    paths.emplace_back(kStressArena);
    return paths;
}

// The floor is the collider whose top is at ground level; everything standing on it is an
// obstacle or an outer wall.
struct ArenaGeometry {
    // The extent starts inverted so that the first floor box replaces all four values. If no box
    // counts as floor it stays inverted: width and length come out negative and the grid scan over
    // it visits nothing, which the tests then report as failures.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;  // floor extent
    std::vector<Engine::NavMeshBuildBox> standing;
};

// Splits the boxes by the height of their top. A box centred at y = -0.5 and 1 tall has its top at
// 0 and widens the floor extent; one centred at y = 1 and 2 tall has its top at 2 and goes to
// standing. Several floor boxes merge into one bounding rectangle, and their yaw is not taken into
// account.
ArenaGeometry Measure(const Engine::NavMeshSurface& surface) {
    ArenaGeometry g;
    for (const Engine::NavMeshBuildBox& b : surface.CollectBoxes()) {
        const float top = b.center.y + b.size.y * 0.5f;
        if (std::abs(top) < 1e-3f) {
            g.minX = std::min(g.minX, b.center.x - b.size.x * 0.5f);
            g.maxX = std::max(g.maxX, b.center.x + b.size.x * 0.5f);
            g.minZ = std::min(g.minZ, b.center.z - b.size.z * 0.5f);
            g.maxZ = std::max(g.maxZ, b.center.z + b.size.z * 0.5f);
        } else {
            g.standing.push_back(b);
        }
    }
    return g;
}

// Both conditions are needed: a path that was found but stops short of the target must not count
// as a connection.
bool Complete(Vector3 from, Vector3 to) {
    Engine::NavMeshPath path;
    return Engine::NavMesh::CalculatePath(from, to, Engine::NavMesh::AllAreas, path) &&
           path.status == Engine::NavMeshPathStatus::PathComplete;
}

// Runs every test once per arena path, each time on a freshly instantiated and set-up section. The
// world and the database are members, so they outlive the section, which TearDown destroys
// explicitly.
class ShippedArena : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        EnsureGameTypes();
        Section& templ = LoadArena(db, GetParam());
        section = Engine::Instantiate(templ);
        section->Setup(nullptr);
    }
    void TearDown() override {
        world.runtime().DestroyImmediate(&section->GetSceneObject());
        // Checked after the section is gone, so a warning or error from loading, set-up, the test
        // body or the destruction fails the arena.
        EXPECT_EQ(world.log().Count(Engine::LogLevel::Warning), 0u);
        EXPECT_EQ(world.log().Count(Engine::LogLevel::Error), 0u);
    }
    // The stress arena is exempt from the phone-sized limits and is scanned on a coarser grid; the
    // other checks apply to it too.
    bool IsStress() const { return GetParam() == kStressArena; }

    Engine::Testing::TestWorld world;
    Engine::AssetDatabase db{SKIRMISH_ASSETS_DIR};
    Section* section = nullptr;
};

TEST_P(ShippedArena, HoldsExactlyOneSpawnPerTeamSlotOnTheMeshWithOpponentsApart) {
    ASSERT_GE(section->maxTeamCount, 2);
    ASSERT_GE(section->maxTeamSize, 1);
    // Fatal, because the loop below indexes spawnPosPerTeam by team up to maxTeamCount.
    ASSERT_EQ(static_cast<int>(section->spawnPosPerTeam.size()), section->maxTeamCount);
    // No stray positions for a team the layout does not have.
    EXPECT_EQ(section->GetComponentsInChildren<SpawnPosition>().size(),
              static_cast<size_t>(section->maxTeamCount * section->maxTeamSize));
    std::vector<std::pair<int, Vector3>> spawns;
    for (int team = 0; team < section->maxTeamCount; ++team) {
        EXPECT_EQ(static_cast<int>(section->spawnPosPerTeam[team].size()), section->maxTeamSize)
            << "team " << team;
        for (const auto& p : section->spawnPosPerTeam[team])
            spawns.emplace_back(team, p->GetTransform().Position());
    }
    for (const auto& [team, at] : spawns) {
        // Close to the floor mesh means neither inside an obstacle nor pressed against a wall.
        Engine::NavMeshHit hit;
        EXPECT_TRUE(Engine::NavMesh::SamplePosition(at, hit, 0.2f))
            << "team " << team << " at " << at.x << ", " << at.z;
        // Both loops bind references into the same vector, so comparing addresses skips only the
        // entry itself. Two team-mates on the very same spot are still compared, and fail with
        // distance 0.
        for (const auto& [other, there] : spawns) {
            if (other == team) {
                // Characters are half a unit wide: team-mates must not stand in each other.
                if (&at != &there) {
                    EXPECT_GE(Vector3::Distance(at, there), 1.2f);
                }
                continue;
            }
            EXPECT_GE(Vector3::Distance(at, there), 10.0f) << "teams " << team << " and " << other;
        }
    }
}

TEST_P(ShippedArena, IsOneConnectedMeshWithPathsBetweenEveryTeam) {
    ASSERT_TRUE(section->Surface()->IsRegistered());
    // The first spawn of team 0 is the reference for all path checks. If every spawn is reachable
    // from it, all teams are on the same connected piece.
    const Vector3 home = section->spawnPosPerTeam.at(0).at(0)->GetTransform().Position();
    for (const auto& team : section->spawnPosPerTeam)
        for (const auto& p : team)
            EXPECT_TRUE(Complete(home, p->GetTransform().Position())) << p->GetObjectName();

    // Every piece of mesh, on the floor or on top of an obstacle, must be reachable from the
    // first spawn: a closed pocket or a walkable obstacle top would strand a character whose
    // destination is drawn there.
    const ArenaGeometry g = Measure(*section->Surface());
    float topmost = 0.0f;
    // Starting from 0 keeps the scan at floor level even if nothing stands on the floor.
    for (const auto& b : g.standing) topmost = std::max(topmost, b.center.y + b.size.y * 0.5f);
    const float step = IsStress() ? 1.0f : 0.5f;
    int sampled = 0;
    // Layers lie 0.5 apart and each query reaches 0.3, so no height between two layers is out of
    // reach. With a topmost box of 1.2 the layers are 0, 0.5, 1.0 and 1.5, and a mesh on that box
    // is 0.2 from the third.
    for (float y = 0.0f; y <= topmost + 0.5f; y += 0.5f)
        for (float x = g.minX; x <= g.maxX; x += step)
            for (float z = g.minZ; z <= g.maxZ; z += step) {
                Engine::NavMeshHit hit;
                // A miss is normal here: the point is inside an obstacle, too near a wall or in
                // the air above the floor.
                if (!Engine::NavMesh::SamplePosition({x, y, z}, hit, 0.3f)) continue;
                ++sampled;
                EXPECT_LT(hit.position.y, 0.3f) << "mesh above the floor at " << x << ", " << y << ", " << z;
                // Stops at the first unreachable point, as a closed pocket would otherwise report
                // one failure for each grid point in it.
                if (!Complete(home, hit.position)) {
                    ADD_FAILURE() << "unreachable mesh at " << x << ", " << z;
                    return;
                }
            }
    // Misses are skipped silently, so without this count an arena with hardly any mesh would pass.
    EXPECT_GT(sampled, 100);
}

TEST_P(ShippedArena, StandsInsideItsWallsWithObstaclesAtLeastOneUnitTall) {
    const ArenaGeometry g = Measure(*section->Surface());
    ASSERT_FALSE(g.standing.empty());
    const float width = g.maxX - g.minX, length = g.maxZ - g.minZ;
    if (!IsStress()) {
        // Portrait phone: longer than wide; the floor reaches under the outer walls.
        EXPECT_THAT(width, testing::AllOf(testing::Ge(16.0f), testing::Le(26.0f)));
        EXPECT_THAT(length, testing::AllOf(testing::Ge(24.0f), testing::Le(38.0f)));
    }
    // This holds for the stress arena as well, whatever its size.
    EXPECT_GT(length, width);
    for (const auto& b : g.standing) {
        EXPECT_GE(b.size.y, 1.0f) << "box at " << b.center.x << ", " << b.center.z;
        // The underside must rest on the ground: a raised or sunken box fails even if it is tall
        // enough.
        EXPECT_NEAR(b.center.y - b.size.y * 0.5f, 0.0f, 1e-3f)
            << "box at " << b.center.x << ", " << b.center.z;
        // Turned boxes reach at most their half diagonal from their centre.
        const float reach = b.yawDegrees == 0.0f ? 0.0f : 0.5f * std::hypot(b.size.x, b.size.z);
        const float halfX = reach > 0.0f ? reach : b.size.x * 0.5f,
                    halfZ = reach > 0.0f ? reach : b.size.z * 0.5f;
        EXPECT_GE(b.center.x - halfX, g.minX - 1e-3f);
        EXPECT_LE(b.center.x + halfX, g.maxX + 1e-3f);
        EXPECT_GE(b.center.z - halfZ, g.minZ - 1e-3f);
        EXPECT_LE(b.center.z + halfZ, g.maxZ + 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedArena, testing::ValuesIn(AllArenas()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // The file name without its extension becomes the test name, so
                             // templates/stress/Stress.json runs as Stress. GoogleTest accepts
                             // only letters, digits and underscores there and needs unique names,
                             // which limits how arena files may be named.
                             return fs::path(info.param).stem().string();
                         });

// These tests read the definitions and templates directly and instantiate no section. Each test
// gets its own world and database.
class ShippedData : public testing::Test {
protected:
    void SetUp() override { EnsureGameTypes(); }

    Engine::Testing::TestWorld world;
    Engine::AssetDatabase db{SKIRMISH_ASSETS_DIR};
};

TEST_F(ShippedData, TheProgressionDrawsFromEveryArenaOfItsFoldersAndNothingElse) {
    const CoreDef& def = db.Load<CoreDef>("defs/CoreDef.json");
    const ProgressionDef* progression = def.GetProgression();
    ASSERT_NE(progression, nullptr);
    std::vector<const Section*> listed, inFolders;
    for (const auto& s : progression->sections) listed.push_back(s.Get());
    for (const std::string& path : SectionDirTemplates(*progression))
        inFolders.push_back(&LoadArena(db, path));
    // Compares addresses, so the progression's references and LoadArena must resolve to the same
    // template objects of this one database. Order is free, but an arena listed twice fails as
    // much as a missing one.
    EXPECT_THAT(listed, testing::UnorderedElementsAreArray(inFolders));
    EXPECT_GE(listed.size(), 8u);
    EXPECT_THAT(listed, testing::Not(testing::Contains(&LoadArena(db, kStressArena))));
}

TEST_F(ShippedData, TheArenasCoverEveryTeamLayoutAndDifficulty) {
    const ProgressionDef& progression = *db.Load<CoreDef>("defs/CoreDef.json").GetProgression();
    std::map<std::pair<int, int>, int> layouts;
    std::set<int> difficulties;
    for (const auto& s : progression.sections) {
        ++layouts[{s->maxTeamCount, s->maxTeamSize}];
        difficulties.insert(s->difficulty);
    }
    // The set is sorted and free of duplicates, so this is an exact match: a missing difficulty
    // fails, and so does a sixth one.
    EXPECT_THAT(difficulties, testing::ElementsAre(1, 2, 3, 4, 5));
    // Looking up an absent layout inserts a count of 0, so a missing layout fails the comparison
    // instead of throwing.
    for (const auto& layout : {std::pair{2, 3}, std::pair{3, 2}, std::pair{4, 1}, std::pair{2, 5}})
        EXPECT_GT(layouts[layout], 0) << layout.first << " teams of " << layout.second;
    // Two teams of three is the standard round: most arenas have it.
    const int standard = layouts[{2, 3}];
    // Doubling avoids integer division and asks for a strict majority: of 8 arenas, 4 are not
    // enough and 5 are.
    EXPECT_GT(2 * standard, static_cast<int>(progression.sections.size()));

    const Section& stress = LoadArena(db, kStressArena);
    EXPECT_EQ(stress.maxTeamCount, 8);
    EXPECT_EQ(stress.maxTeamSize, 30);
}

TEST_F(ShippedData, EveryTeamIndexOfEveryArenaHasALook) {
    const CoreDef& def = db.Load<CoreDef>("defs/CoreDef.json");
    for (const std::string& path : AllArenas()) {
        const Section& s = LoadArena(db, path);
        // The stress arena takes part too, and with its eight teams it asks for indices 0 to 7.
        for (int t = 0; t < s.maxTeamCount; ++t) EXPECT_NO_THROW(def.GetTeamDef(t)) << path << " team " << t;
    }
    // Teams tell apart by colour: on the HUD, on their bodies and on their bullets.
    for (size_t a = 0; a < def.teams.size(); ++a) {
        const TeamDef& ta = def.teams[a];
        ASSERT_TRUE(ta.material && ta.bulletsMaterial) << "team " << a;
        for (size_t b = a + 1; b < def.teams.size(); ++b) {
            const TeamDef& tb = def.teams[b];
            const Engine::Color d = ta.uiColor - tb.uiColor;
            // Sums the differences of red, green and blue and ignores alpha. Colours 0.1 apart in
            // two channels give 0.2 and fail; 0.2 apart in each of the three give 0.6 and pass.
            EXPECT_GT(std::abs(d.r) + std::abs(d.g) + std::abs(d.b), 0.3f) << "teams " << a << " and " << b;
            // Materials are compared by identity, so teams may not share one, but two separate
            // materials that look alike would pass.
            EXPECT_NE(ta.material.Get(), tb.material.Get()) << "teams " << a << " and " << b;
            EXPECT_NE(ta.bulletsMaterial.Get(), tb.bulletsMaterial.Get()) << "teams " << a << " and " << b;
            EXPECT_NE(ta.bulletsTrailColor, tb.bulletsTrailColor) << "teams " << a << " and " << b;
        }
    }
}

// Levels 0 to 40, past the end of the last entry, each with a few seeds: one drawn arena of a
// difficulty its level's pool holds, and pools that only ever get harder.
TEST_F(ShippedData, LevelsAssembleFromTheirPoolsAndRampUp) {
    const CoreDef& def = db.Load<CoreDef>("defs/CoreDef.json");
    const ProgressionDef& progression = *def.GetProgression();
    // The first section is drawn, so the seed decides the arena the round is fought in.
    EXPECT_FALSE(progression.initialSection);
    EXPECT_TRUE(progression.sameTeamIfRetry);
    int covered = 0;
    for (const LevelDef& level : progression.levels) covered += level.levelCount;
    EXPECT_GE(covered, 30);
    EXPECT_GE(progression.levels.size(), 4u);

    int previousEasiest = 0, previousHardest = 0;
    std::set<int> drawn;
    for (int64_t levelIdx = 0; levelIdx <= 40; ++levelIdx) {
        const LevelDef& level = def.GetLevel(levelIdx);
        std::set<int> pool;
        // Entries without a positive weight are left out, so a section of such a difficulty
        // turning up below is a failure.
        for (const auto& e : level.randomDiffPool)
            if (e.weight > 0) pool.insert(e.element);
        // Fatal, because begin and rbegin of an empty set must not be dereferenced.
        ASSERT_FALSE(pool.empty()) << "level " << levelIdx;
        // Both ends of the pool may stay or rise but not fall. After {1, 2, 3}, the pool {2, 3}
        // passes and {1, 4} fails, although its hardest arena is harder.
        EXPECT_GE(*pool.begin(), previousEasiest) << "level " << levelIdx;
        EXPECT_GE(*pool.rbegin(), previousHardest) << "level " << levelIdx;
        previousEasiest = *pool.begin();
        previousHardest = *pool.rbegin();
        for (int seed : {1, 4242, 987654321}) {
            // Fixed seeds make a failure repeatable, and adding the level index gives neighbouring
            // levels different seeds.
            LevelGenerator::Random random(seed + static_cast<int>(levelIdx));
            const auto sections = LevelGenerator::GenerateLevel(def, levelIdx, random, nullptr, nullptr);
            ASSERT_EQ(static_cast<int>(sections.size()), level.sectionCount) << "level " << levelIdx;
            for (const auto& s : sections) {
                ASSERT_TRUE(s);
                EXPECT_THAT(pool, testing::Contains(s->difficulty))
                    << "level " << levelIdx << " " << s->GetObjectName();
                drawn.insert(s->difficulty);
            }
        }
    }
    EXPECT_EQ(def.GetLevel(0).randomDiffPool.front().element, 1);
    // After the loop this holds the hardest difficulty of level 40, so the ramp must have reached
    // the top by then.
    EXPECT_EQ(previousHardest, 5);
    // Gathered over 41 levels with three seeds each, 123 generated levels in all. A difficulty
    // that sits in a pool but is not drawn with these seeds fails here, which can happen after a
    // change to weights or pools.
    EXPECT_THAT(drawn, testing::ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(world.log().Count(Engine::LogLevel::Warning), 0u);
}

TEST_F(ShippedData, EverySoundLoadsAsAShortClip) {
    int sounds = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(SKIRMISH_ASSETS_DIR) / "sounds")) {
        if (entry.path().extension() != ".wav") continue;
        const auto& clip = db.Load<Engine::AudioClip>("sounds/" + entry.path().filename().string());
        EXPECT_GT(clip.length(), 0.0f) << entry.path();
        EXPECT_LT(clip.length(), 1.0f) << entry.path();
        ++sounds;
    }
    // Without a minimum, an empty folder or one holding no .wav files would pass the loop
    // unchecked.
    EXPECT_GE(sounds, 5);
}

}  // namespace
