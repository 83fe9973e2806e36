// TrailRenderer: points recorded as the object moves, aging out after the lifetime in game time.
#include <gtest/gtest.h>

#include "platform/render/RenderWorld.h"
#include "platform/render/TrailRenderer.h"
#include "support/TestWorld.h"

namespace Engine::Testing {
namespace {

// Every age below is a multiple of this step.
constexpr double kFrame = 0.125;  // exact in binary, so ages compare exactly

class TrailTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = world.Make("bullet");
        trail = object->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
    }
    // One frame after moving the object to x.
    void StepAt(float x) {
        // The position is set before the step, so the frame that follows already sees the object
        // at x.
        object->GetTransform().SetPosition({x, 0, 0});
        world.Step(kFrame);
    }

    TestWorld world;
    SceneObject* object = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, RecordsTheMovingObjectAndDropsPointsOlderThanTheLifetime) {
    // After eight frames the point born at 0.5 has an age of exactly 0.5. Only four points are
    // expected, so an age equal to the lifetime already counts as expired. The survivors lie at x
    // = 5 to 8, oldest first.
    for (int k = 1; k <= 8; ++k) StepAt(static_cast<float>(k));
    // Game time 1.0: points born at 0.625 ... 1.0 are younger than 0.5 s.
    std::vector<TrailPoint> points = trail->Points();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(trail->positionCount(), 4);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_FLOAT_EQ(points[i].position.x, 5.0f + static_cast<float>(i));
        EXPECT_FLOAT_EQ(points[i].age, 0.375f - 0.125f * static_cast<float>(i));
    }
}

TEST_F(TrailTest, PointsDoNotAgeWhileGameTimeIsFrozen) {
    for (int k = 1; k <= 3; ++k) StepAt(static_cast<float>(k));
    world.runtime().SetTimeScale(0.0);
    // 20 frames of 0.125 s are 2.5 s of real time, five times the lifetime. The oldest point was
    // born at 0.125 and game time stopped at 0.375, so its age stays 0.25.
    world.Steps(20, kFrame);
    std::vector<TrailPoint> points = trail->Points();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points.front().age, 0.25f);
}

TEST_F(TrailTest, AStandingObjectLeavesOnePoint) {
    // The five frames last 0.625 s, so nothing expires and the count shows only what was recorded.
    trail->time = 5.0f;
    world.Steps(3, kFrame);
    EXPECT_EQ(trail->positionCount(), 1);
    trail->minVertexDistance = 0.0f;  // every frame counts now
    world.Steps(2, kFrame);
    EXPECT_EQ(trail->positionCount(), 3);
}

TEST_F(TrailTest, AddedPointsAgeLikeRecordedOnesAndClearEmpties) {
    trail->emitting = false;
    world.Step(kFrame);
    EXPECT_EQ(trail->positionCount(), 0);
    // Adding by hand works while emitting is off. Two frames later both points are 2 * 0.125 =
    // 0.25 s old.
    trail->AddPosition({0, 0, 1});
    trail->AddPosition({0, 0, 2});
    world.Steps(2, kFrame);
    std::vector<TrailPoint> points = trail->Points();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_FLOAT_EQ(points[1].position.z, 2.0f);
    EXPECT_FLOAT_EQ(points[1].age, 0.25f);
    trail->Clear();
    EXPECT_TRUE(trail->Points().empty());
}

TEST_F(TrailTest, ShorteningTheLifetimeAppliesToThePointsAlreadyThere) {
    for (int k = 1; k <= 4; ++k) StepAt(static_cast<float>(k));  // ages 0.375 ... 0
    // No frame runs before the next check, so the new lifetime must already hold when the points
    // are counted.
    trail->time = 0.2f;
    EXPECT_EQ(trail->positionCount(), 2);  // ages 0.125 and 0
    world.Steps(2, kFrame);                // the object stands still: nothing new
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailTest, ADisabledTrailRecordsNothing) {
    trail->SetEnabled(false);
    for (int k = 1; k <= 3; ++k) StepAt(static_cast<float>(k));
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_TRUE(world.runtime().GetService<RenderWorld>().Trails().empty());
}

}  // namespace
}  // namespace Engine::Testing
