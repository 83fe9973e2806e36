// Replacing the live section: within the frame of the switch, while the old section's object still
// waits for its end-of-frame destruction, navigation answers from the new section's mesh alone.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "TeamsFixture.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshService.h"
#include "platform/physics/BoxCollider.h"

namespace {

using Engine::Ref;
using Engine::Vector3;
using RoundTesting::TeamsScene;

/// Two sections of a two-section level, each with a floor of its own far from the other's.
struct TwoArenas : TeamsScene {
    std::map<std::string, float> floorX{{"West", -100.0f}, {"East", 100.0f}};

    TwoArenas() : TeamsScene(2) {
        progression.levels.front().sectionCount = 2;
        for (const auto& [name, x] : floorX) {
            Section* s = AddSection(name, 2, 1);
            Engine::SceneObject* floor = Engine::SceneObject::Create("Floor", &s->GetTransform());
            floor->AddComponent<Engine::BoxCollider>()->size = {20, 1, 20};
            floor->GetTransform().SetLocalPosition({x, -0.5f, 0});
        }
    }

    Engine::NavMeshService& Navigation() { return world.runtime().GetService<Engine::NavMeshService>(); }
    bool OnFloorOf(const std::string& section) {
        Engine::NavMeshHit hit;
        return Engine::NavMesh::SamplePosition({floorX.at(section), 0, 0}, hit, 1.0f);
    }
};

struct SwitchCase {
    const char* name;
    std::function<void(TwoArenas&)> replace;  // replaces the live section within one frame
};

class SectionNavMeshSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SectionNavMeshSwitch, OnlyTheNewSectionsMeshAnswersInTheFrameOfTheSwitch) {
    TwoArenas s;
    s.StartRound();
    ASSERT_EQ(s.Navigation().NavMeshCount(), 1);
    Ref<Section> old = s.core->CurrentSection();
    const std::string oldName = old->GetObjectName();
    ASSERT_TRUE(s.OnFloorOf(oldName));

    GetParam().replace(s);
    Section* fresh = s.core->CurrentSection();
    ASSERT_NE(fresh, old.Get());
    ASSERT_TRUE(old) << "the old section is released at the end of the frame, not before";
    const std::string freshName = fresh->GetObjectName();
    EXPECT_EQ(s.Navigation().NavMeshCount(), 1);
    EXPECT_TRUE(fresh->Surface()->IsRegistered());
    EXPECT_FALSE(old->Surface()->IsRegistered());
    EXPECT_TRUE(s.OnFloorOf(freshName));
    if (freshName != oldName) {
        EXPECT_FALSE(s.OnFloorOf(oldName));
    }

    s.world.Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(s.Navigation().NavMeshCount(), 1);
    EXPECT_TRUE(s.OnFloorOf(freshName));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SectionNavMeshSwitch,
    ::testing::Values(
        // The section chain: the transition state's entry replaces the section.
        SwitchCase{"next_section",
                   [](TwoArenas& s) { s.core->GameStateMachine().SetState(&s.core->GS_SECTION_TRANSTION); }},
        // A new warm-up releases the whole round and makes the first section again.
        SwitchCase{"warmup_again", [](TwoArenas& s) { s.core->Warmup(0); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
