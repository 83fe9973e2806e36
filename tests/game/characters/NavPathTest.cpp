// NavPath: replacing, walking and reading the corners, with the status and the path's age.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/NavPath.h"
#include "platform/scene/Time.h"
#include "support/TestWorld.h"

namespace {

using Engine::Vector3;
using ::testing::ElementsAreArray;
using Status = NavPath::Status;

// The two paths share no corner and differ in length, so a SetPath that appended or mixed corners
// would show at once.
const std::vector<Vector3> kOld = {{1, 0, 1}, {2, 0, 2}};
const std::vector<Vector3> kNew = {{5, 0, 0}, {6, 0, 1}, {7, 0, 2}};

struct SetPathCase {
    const char* name;
    std::vector<Vector3> corners;
    bool partial;
    Status expectedStatus;
    std::vector<Vector3> expectedCorners;
};

class NavPathSetPath : public ::testing::TestWithParam<SetPathCase> {};

// An empty path is a failed search: the status drops to NotReady, but the old corners stay and the
// time is stamped all the same.
TEST_P(NavPathSetPath, ReplacesNonEmptyCornersAndStampsTheTime) {
    const SetPathCase& c = GetParam();
    Engine::Testing::TestWorld world;
    NavPath navPath;
    navPath.SetPath(kOld, false);
    // Three steps of 0.25 take the clock to 0.75, which tells the second SetPath's stamp apart
    // from the first one's at 0.
    world.Steps(3, 0.25);

    navPath.SetPath(c.corners, c.partial);
    EXPECT_EQ(navPath.status, c.expectedStatus);
    EXPECT_THAT(navPath.path, ElementsAreArray(c.expectedCorners));
    EXPECT_FLOAT_EQ(navPath.LastChangeTime, 0.75f);
    EXPECT_FLOAT_EQ(navPath.Duration(), 0.0f);
    world.Steps(2, 0.25);
    EXPECT_FLOAT_EQ(navPath.Duration(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavPathSetPath,
    ::testing::Values(SetPathCase{"complete", kNew, false, Status::Ready, kNew},
                      SetPathCase{"partial", kNew, true, Status::Partial, kNew},
                      SetPathCase{"empty_keeps_the_old_corners", {}, false, Status::NotReady, kOld},
                      SetPathCase{"empty_partial_is_not_ready_too", {}, true, Status::NotReady, kOld}),
    [](const auto& info) { return std::string(info.param.name); });

// With no corners at all, CurrentTarget must still return a value and GoNext must do nothing.
TEST(NavPath, StartsNotReadyWithTheZeroVectorAsItsTarget) {
    NavPath navPath;
    EXPECT_EQ(navPath.status, Status::NotReady);
    EXPECT_EQ(navPath.CurrentTarget(), Vector3::Zero());
    navPath.GoNext();
    EXPECT_EQ(navPath.status, Status::NotReady);
    EXPECT_TRUE(navPath.path.empty());
}

TEST(NavPath, GoNextWalksTheCornersAndEndsNotReadyOnTheLastOne) {
    Engine::Testing::TestWorld world;
    NavPath navPath;
    navPath.SetPath(kNew, false);
    std::vector<Vector3> targets;
    std::vector<Status> statuses;
    // Four rounds over three corners: the first two GoNext calls drop a corner and stay Ready, the
    // third finds kNew[2] alone, keeps it and turns NotReady, and the fourth changes nothing.
    for (int i = 0; i < 4; ++i) {
        targets.push_back(navPath.CurrentTarget());
        navPath.GoNext();
        statuses.push_back(navPath.status);
    }
    // The last corner stays the target: walking past the end only changes the status.
    EXPECT_THAT(targets, ElementsAreArray(std::vector<Vector3>{kNew[0], kNew[1], kNew[2], kNew[2]}));
    EXPECT_THAT(statuses,
                ElementsAreArray({Status::Ready, Status::Ready, Status::NotReady, Status::NotReady}));
    // Corners already walked are removed from path, so its front is the current target.
    EXPECT_THAT(navPath.path, ElementsAreArray({kNew[2]}));
}

}  // namespace
