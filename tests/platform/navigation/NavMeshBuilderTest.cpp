// The mesh-building core on plain boxes: agent checks, build outcomes, solid boxes, and the
// climb and headroom of the agent.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshService.h"

namespace Engine::Testing {
namespace {

NavMeshBuildBox FloorBox(float width = 20.0f, float depth = 20.0f) {
    return {{0.0f, -0.5f, 0.0f}, {width, 1.0f, depth}, 0.0f};
}
// A box whose bottom is at y = bottom, footprint centred on the origin.
NavMeshBuildBox Slab(float bottom, float height, float width) {
    return {{0.0f, bottom + height * 0.5f, 0.0f}, {width, height, width}, 0.0f};
}

// A service holding one mesh built from boxes (asserts the build succeeded).
struct Built {
    // Keeps the status for the caller to assert and registers the mesh only when there is one.
    // After a failed build the service stays empty and OnMesh finds nothing, which is why the
    // tests assert the status first.
    explicit Built(const std::vector<NavMeshBuildBox>& boxes, const NavMeshAgentType& agent = {}) {
        NavMeshBuildResult result = NavMeshBuilder::Build(boxes, agent);
        status = result.status;
        if (result.data) service.AddNavMesh(result.data);
    }
    // A point counts as on the mesh when some mesh point lies within 0.05 of it. The mask -1 has
    // all its bits set, so no area is filtered out.
    bool OnMesh(Vector3 p) {
        NavMeshHit hit;
        return service.SamplePosition(p, hit, 0.05f, -1);
    }
    NavMeshBuildStatus status;
    NavMeshService service;
};

// ---------------------------------------------------------------------------------------------

struct BadAgentCase {
    const char* name;
    // Breaks one field of an otherwise default agent, so the refusal can only come from that
    // field. A plain function pointer is enough because the lambdas capture nothing.
    void (*spoil)(NavMeshAgentType&);
    const char* field;
};

class NavMeshBadAgent : public ::testing::TestWithParam<BadAgentCase> {};

TEST_P(NavMeshBadAgent, IsRefusedNamingTheField) {
    NavMeshAgentType agent;
    // The name is set so that the test can check the message tells which agent is wrong as well as
    // which field.
    agent.name = "Scout";
    GetParam().spoil(agent);
    const std::vector<NavMeshBuildBox> boxes{FloorBox()};
    try {
        NavMeshBuilder::Build(boxes, agent);
        // Reached only if the build accepts the agent. An exception of another type is not caught
        // here, and GoogleTest reports it as a failure.
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
        EXPECT_NE(message.find("Scout"), std::string::npos) << message;
    }
}

// NaN has its own case beside zero because it compares false with every number, so a test for "not
// above zero" written as radius <= 0 would let it pass. A slope of exactly 90 is refused too, so
// the limit itself is out of range.
INSTANTIATE_TEST_SUITE_P(
    Settings, NavMeshBadAgent,
    ::testing::Values(
        BadAgentCase{"zero_radius", [](NavMeshAgentType& a) { a.radius = 0.0f; }, "radius"},
        BadAgentCase{"nan_radius",
                     [](NavMeshAgentType& a) { a.radius = std::numeric_limits<float>::quiet_NaN(); },
                     "radius"},
        BadAgentCase{"negative_height", [](NavMeshAgentType& a) { a.height = -1.0f; }, "height"},
        BadAgentCase{"negative_climb", [](NavMeshAgentType& a) { a.maxClimb = -0.1f; }, "maxClimb"},
        BadAgentCase{"slope_90", [](NavMeshAgentType& a) { a.maxSlope = 90.0f; }, "maxSlope"},
        BadAgentCase{"negative_slope", [](NavMeshAgentType& a) { a.maxSlope = -5.0f; }, "maxSlope"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

struct OutcomeCase {
    const char* name;
    std::vector<NavMeshBuildBox> boxes;
    NavMeshBuildStatus status;
};

class NavMeshBuildOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(NavMeshBuildOutcome, MatchesTheGeometry) {
    NavMeshBuildResult result = NavMeshBuilder::Build(GetParam().boxes, NavMeshAgentType{});
    EXPECT_EQ(result.status, GetParam().status);
    // Data is present exactly when the status is Built, so callers may test either one.
    EXPECT_EQ(result.data != nullptr, GetParam().status == NavMeshBuildStatus::Built);
    if (result.data) {
        EXPECT_GE(result.data->PolygonCount(), 1);
    }
}

// The two flat boxes have a width or a depth of zero and count as no geometry at all. The mirrored
// floor has negative width and height but the same extents as the plain one, and has to build just
// the same.
INSTANTIATE_TEST_SUITE_P(
    Geometry, NavMeshBuildOutcome,
    ::testing::Values(
        OutcomeCase{"no_boxes", {}, NavMeshBuildStatus::NoGeometry},
        OutcomeCase{"flat_boxes_only",
                    {{{0, 0, 0}, {0, 1, 5}, 0}, {{0, 0, 0}, {5, 1, 0}, 0}},
                    NavMeshBuildStatus::NoGeometry},
        // 0.8 wide: carving 0.5 from both sides leaves nothing.
        OutcomeCase{
            "floor_narrower_than_the_agent", {FloorBox(0.8f, 10.0f)}, NavMeshBuildStatus::NoWalkableArea},
        // 2 x 2 carves down to 1 x 1: too small an island to keep.
        OutcomeCase{"floor_too_small_to_keep", {FloorBox(2.0f, 2.0f)}, NavMeshBuildStatus::NoWalkableArea},
        OutcomeCase{"plain_floor", {FloorBox()}, NavMeshBuildStatus::Built},
        OutcomeCase{"mirrored_floor", {{{0, -0.5f, 0}, {-20, -1, 20}, 0}}, NavMeshBuildStatus::Built}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

TEST(NavMeshBuilder, BoxesAreSolidButTheirTopsAreFloor) {
    // A 6 x 3 x 6 block: taller than the agent, so only solidity keeps the floor inside it out.
    Built b({FloorBox(), Slab(0.0f, 3.0f, 6.0f)});
    ASSERT_EQ(b.status, NavMeshBuildStatus::Built);
    EXPECT_FALSE(b.OnMesh({0, 0, 0})) << "no floor inside the block";
    EXPECT_FALSE(b.OnMesh({2.8f, 0, 0})) << "no floor inside the block near its face";
    EXPECT_TRUE(b.OnMesh({0, 3, 0})) << "its top is walkable";
    EXPECT_TRUE(b.OnMesh({5, 0, 0})) << "the floor around it stays";
    NavMeshPath path;
    // The call returns true for a partial path as well, so only the status tells whether the top
    // was reached.
    ASSERT_TRUE(b.service.CalculatePath({-8, 0, 0}, {0, 3, 0}, -1, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial) << "3 up is no step";
}

// The floor's top is at y = 0, so slabBottom is also the clearance under the slab. A clearance of
// 2.5 admits an agent 2.0 tall, 1.5 does not, and 1.5 admits one of 1.2.
struct HeadroomCase {
    const char* name;
    float slabBottom;  // a 6 x 6 slab, 0.5 thick, hanging above the floor
    float agentHeight;
    bool floorBelowWalkable;
};

class NavMeshHeadroom : public ::testing::TestWithParam<HeadroomCase> {};

TEST_P(NavMeshHeadroom, DecidesWhetherTheFloorUnderAnOverhangIsWalkable) {
    const HeadroomCase& c = GetParam();
    NavMeshAgentType agent;
    agent.height = c.agentHeight;
    Built b({FloorBox(), Slab(c.slabBottom, 0.5f, 6.0f)}, agent);
    ASSERT_EQ(b.status, NavMeshBuildStatus::Built);
    EXPECT_EQ(b.OnMesh({0, 0, 0}), c.floorBelowWalkable);
    // The top lies 0.5 above the slab's bottom with nothing over it, so it is walkable in all
    // three cases, whatever happens below.
    EXPECT_TRUE(b.OnMesh({0, c.slabBottom + 0.5f, 0})) << "the slab's top";
}

INSTANTIATE_TEST_SUITE_P(Overhangs, NavMeshHeadroom,
                         ::testing::Values(HeadroomCase{"high_slab_tall_agent", 2.5f, 2.0f, true},
                                           HeadroomCase{"low_slab_tall_agent", 1.5f, 2.0f, false},
                                           HeadroomCase{"low_slab_short_agent", 1.5f, 1.2f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The climb limit is compared with the full height of the platform: 0.3 is within 0.4, 0.6 is not,
// and 0.6 is within 0.8.
struct StepCase {
    const char* name;
    float stepHeight;  // a 6 x 6 platform on the floor
    float maxClimb;
    NavMeshPathStatus status;
};

class NavMeshStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(NavMeshStep, IsClimbedOnlyWithinMaxClimb) {
    const StepCase& c = GetParam();
    NavMeshAgentType agent;
    agent.maxClimb = c.maxClimb;
    Built b({FloorBox(), Slab(0.0f, c.stepHeight, 6.0f)}, agent);
    ASSERT_EQ(b.status, NavMeshBuildStatus::Built);
    NavMeshPath path;
    // The start at x = -8 is on the open floor and the platform spans -3 to 3, so the path has to
    // take the step to arrive.
    ASSERT_TRUE(b.service.CalculatePath({-8, 0, 0}, {0, c.stepHeight, 0}, -1, path));
    EXPECT_EQ(path.status, c.status);
    // A partial path ends somewhere short of the target, so the height of its last corner is
    // checked only for a complete one.
    if (c.status == NavMeshPathStatus::PathComplete) {
        // Recast's height detail sits up to a voxel and a bit above a raised top.
        EXPECT_NEAR(path.corners.back().y, c.stepHeight, 0.12f);
    }
}

INSTANTIATE_TEST_SUITE_P(Climb, NavMeshStep,
                         ::testing::Values(StepCase{"low_step", 0.3f, 0.4f, NavMeshPathStatus::PathComplete},
                                           StepCase{"high_step", 0.6f, 0.4f, NavMeshPathStatus::PathPartial},
                                           StepCase{"high_step_good_climber", 0.6f, 0.8f,
                                                    NavMeshPathStatus::PathComplete}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshBuilder, MeshLiesOnTheFloorTop) {
    for (float top : {0.0f, 1.2f, -2.5f}) {
        // A box 1 high centred 0.5 below the wanted height has its top exactly there, for example
        // a centre at 0.7 for a top at 1.2.
        Built b({{{0.0f, top - 0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, 0.0f}});
        ASSERT_EQ(b.status, NavMeshBuildStatus::Built);
        NavMeshHit hit;
        // Sampling from 0.5 above with a range of 1.0 leaves room for a height error, so a
        // misplaced mesh is still found and fails the check on y instead.
        ASSERT_TRUE(b.service.SamplePosition({1, top + 0.5f, 1}, hit, 1.0f, -1)) << top;
        EXPECT_NEAR(hit.position.y, top, 0.03f) << top;
    }
}

TEST(NavMeshBuilder, OversizedAreaIsRefused) {
    // Only the length of 2000 is extreme. The agent is valid, so the refusal is a runtime_error
    // and not the invalid_argument of a bad setting.
    const std::vector<NavMeshBuildBox> boxes{FloorBox(2000.0f, 20.0f)};
    EXPECT_THROW(NavMeshBuilder::Build(boxes, NavMeshAgentType{}), std::runtime_error);
}

}  // namespace
}  // namespace Engine::Testing
