// The move-to-target flight: a UI element flown along its two curves to its target on game time,
// one flight per start (enable hook, start hook with autoStart, StartMove), onMoveDone at each
// end, and with destroyOnEnd the element handed back to its pool or destroyed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/Runtime.h"
#include "tests/platform/ui/UiFixture.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/pooling/PooledObject.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/ui/UIMoveToTarget.h"

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Testing::ExpectNear;
using Engine::Testing::RectLayout;
using Engine::Testing::UiWorld;
using ::testing::HasSubstr;
using Vantu::Toolkit::Pooling::PooledObject;
using Vantu::Toolkit::Pooling::PoolsManager;
using Vantu::Toolkit::UI::UIMoveToTarget;

constexpr Vector2 kStart{-50, -100};
constexpr Vector2 kTarget{150, 300};  // 200 across and 400 up from the start

/// y covers twice the flight's fraction, then holds at the target: 0.5 at f 0.25, 1 from 0.5 on.
AnimationCurve SteepThenFlat() {
    return AnimationCurve({Keyframe(0, 0, 2, 2), Keyframe(0.5f, 1, 2, 0), Keyframe(1, 1, 0, 0)});
}

/// The element's place at flight fraction f with a straight x curve and SteepThenFlat for y.
Vector2 PlaceAt(float f) {
    return {kStart.x + f * (kTarget.x - kStart.x), kStart.y + std::min(2 * f, 1.0f) * (kTarget.y - kStart.y)};
}

/// A container 400 units square in the middle of a 540 x 960 canvas; the element and its target
/// under it, both with centred anchors, so that the target's local position is in the element's
/// anchored space.
struct FlightScene {
    UiWorld ui{540, 960};
    RectTransform* container = nullptr;
    RectTransform* target = nullptr;
    int done = 0;

    FlightScene() {
        Vantu::Toolkit::EnsureToolkitTypes();
        container = &ui.Make("Flights", RectLayout{.sizeDelta = {400, 400}, .anchoredPosition = {0, 0}});
        target = &ui.Make("Target", RectLayout{.sizeDelta = {40, 40}, .anchoredPosition = kTarget},
                          &container->GetSceneObject());
    }
    /// An inactive element at kStart with its settings; SetActive(true) starts its first flight.
    UIMoveToTarget& Element(float initialDelay, float animDuration, bool autoStart = false) {
        RectTransform& rect = ui.Make("Coin", RectLayout{.sizeDelta = {20, 20}, .anchoredPosition = kStart},
                                      &container->GetSceneObject());
        rect.GetSceneObject().SetActive(false);
        auto* mover = rect.GetSceneObject().AddComponent<UIMoveToTarget>();
        mover->target = target;
        mover->initialDelay = initialDelay;
        mover->animDuration = animDuration;
        mover->yCurve = SteepThenFlat();
        mover->autoStart = autoStart;
        mover->onMoveDone.AddListener([this] { ++done; });
        return *mover;
    }
    static Vector2 At(const UIMoveToTarget& m) {
        return m.GetSceneObject().GetComponent<RectTransform>()->AnchoredPosition();
    }
};

// --- Positions along the curves, frame by frame ------------------------------------------------

struct FlightCase {
    const char* name;
    float initialDelay;
    float animDuration;
    double frame;      // real seconds per frame
    double timeScale;  // game time = real time x this
    bool longXCurve;   // x keyed out to (2, 2), so a fraction past 1 shows in x
    /// The flight's fraction after each frame since activation; a negative value: not moved yet.
    std::vector<float> fractions;
    /// The frame (from 1) in which onMoveDone is raised; 0: never.
    int doneInFrame;
};
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

class UIMoveToTargetFlight : public ::testing::TestWithParam<FlightCase> {};

// The flight waits for the end of the frame it starts in, then for initialDelay (at least until
// the next frame's routines); the frame in which that wait ends takes two steps, one after its
// ticks and one at its end, and every later frame one step at its end.
TEST_P(UIMoveToTargetFlight, FollowsTheCurvesOnGameTimeAndEndsOnce) {
    const FlightCase& c = GetParam();
    FlightScene s;
    s.ui.Step();  // laid out
    UIMoveToTarget& m = s.Element(c.initialDelay, c.animDuration);
    if (c.longXCurve) m.xCurve = AnimationCurve::Linear(0, 0, 2, 2);
    s.ui.world().runtime().SetTimeScale(c.timeScale);
    m.GetSceneObject().SetActive(true);

    const int frames = std::max<int>(static_cast<int>(c.fractions.size()), c.doneInFrame) + 20;
    for (int frame = 1; frame <= frames; ++frame) {
        s.ui.world().Step(c.frame);
        const std::string when = "after frame " + std::to_string(frame);
        if (frame <= static_cast<int>(c.fractions.size())) {
            const float f = c.fractions[static_cast<size_t>(frame - 1)];
            ExpectNear(FlightScene::At(m), f < 0 ? kStart : PlaceAt(f), when.c_str(), 1e-3f);
        }
        EXPECT_EQ(s.done, c.doneInFrame > 0 && frame >= c.doneInFrame ? 1 : 0) << when;
    }
    if (!c.fractions.empty() && c.fractions.back() >= 1.0f && !c.longXCurve)
        ExpectNear(FlightScene::At(m), kTarget, "at the end");
    EXPECT_TRUE(s.ui.world().Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UIMoveToTargetFlight,
    ::testing::Values(
        FlightCase{"NoDelay", 0, 1, 0.25, 1, false, {-1, 0.5f, 0.75f, 1}, 5},
        FlightCase{"HalfSecondDelay", 0.5f, 1, 0.25, 1, false, {-1, -1, 0.5f, 0.75f, 1}, 6},
        FlightCase{
            "HalfTimeScale", 0, 1, 0.25, 0.5, false, {-1, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1}, 9},
        // 0.3 s frames overshoot: the last step reads the curves at 1.2.
        FlightCase{"LastStepPastTheEnd", 0, 1, 0.3, 1, true, {-1, 0.6f, 0.9f, 1.2f}, 5},
        FlightCase{"NoDuration", 0, 0, 0.25, 1, false, {-1, -1, -1}, 2},
        FlightCase{"FrozenTime", 0, 1, 0.25, 0, false, {-1, 0, 0, 0, 0, 0, 0}, 0}),
    [](const ::testing::TestParamInfo<FlightCase>& info) { return std::string(info.param.name); });

// --- Starts -----------------------------------------------------------------------------------

TEST(UIMoveToTargetTest, EveryEnableStartsAFlightAndTheStartHookOneMoreWithAutoStart) {
    struct Case {
        bool autoStart;
        int firstFlights;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        FlightScene s;
        UIMoveToTarget& m = s.Element(0, 0.5f, c.autoStart);
        m.GetSceneObject().SetActive(true);
        s.ui.world().Steps(10, 0.25);
        EXPECT_EQ(s.done, c.firstFlights) << "autoStart " << c.autoStart;
        EXPECT_EQ(m.RunningRoutineCount(), 0);

        m.GetSceneObject().SetActive(false);
        m.GetSceneObject().SetActive(true);
        s.ui.world().Steps(10, 0.25);
        EXPECT_EQ(s.done, c.firstFlights + 1) << "a new enable; the start hook ran once only";

        m.StartMove();
        m.StartMove();
        EXPECT_EQ(m.RunningRoutineCount(), 2);
        s.ui.world().Steps(10, 0.25);
        EXPECT_EQ(s.done, c.firstFlights + 3);
        ExpectNear(FlightScene::At(m), kTarget, "at the target");
        EXPECT_TRUE(s.ui.world().Errors().empty());
    }
}

TEST(UIMoveToTargetTest, EachFlightStartsFromWhereTheElementIsThen) {
    FlightScene s;
    UIMoveToTarget& m = s.Element(0, 1);
    m.GetSceneObject().SetActive(true);
    s.ui.world().Steps(10, 0.25);
    ExpectNear(FlightScene::At(m), kTarget, "first flight ended on the target");
    // The target moves on; the next flight covers the new distance from the old target.
    s.target->SetAnchoredPosition({250, 300});
    s.ui.Step();
    m.StartMove();
    s.ui.world().Steps(2, 0.25);
    ExpectNear(FlightScene::At(m), {200, 300}, "half way, y already there");
    s.ui.world().Steps(10, 0.25);
    ExpectNear(FlightScene::At(m), {250, 300}, "on the moved target");
}

TEST(UIMoveToTargetTest, DeactivatedMidwayTheFlightStopsWithoutItsEnd) {
    FlightScene s;
    UIMoveToTarget& m = s.Element(0, 1);
    m.GetSceneObject().SetActive(true);
    s.ui.world().Steps(2, 0.25);
    ExpectNear(FlightScene::At(m), PlaceAt(0.5f), "half way");
    m.GetSceneObject().SetActive(false);
    EXPECT_EQ(m.RunningRoutineCount(), 0);
    s.ui.world().Steps(10, 0.25);
    EXPECT_EQ(s.done, 0);
    ExpectNear(FlightScene::At(m), PlaceAt(0.5f), "where it stopped");
}

// --- The end: onMoveDone, then back to the pool or destroyed --------------------------------------

TEST(UIMoveToTargetTest, WithoutDestroyOnEndBothFlightsOfAFrameEndAndTheElementStays) {
    FlightScene s;
    UIMoveToTarget& m = s.Element(0, 1);
    m.GetSceneObject().SetActive(true);
    m.StartMove();
    s.ui.world().Steps(2, 0.25);
    ExpectNear(FlightScene::At(m), PlaceAt(0.5f), "two flights, one place");
    s.ui.world().Steps(10, 0.25);
    EXPECT_EQ(s.done, 2);
    EXPECT_TRUE(m.GetSceneObject().ActiveSelf());
}

TEST(UIMoveToTargetTest, WithDestroyOnEndAnElementOfNoPoolIsDestroyedAtTheEndOfItsFrame) {
    FlightScene s;
    UIMoveToTarget& m = s.Element(0, 1);
    m.destroyOnEnd = true;
    const Engine::Ref<SceneObject> coin(&m.GetSceneObject());
    bool aliveAtDone = false;
    m.onMoveDone.AddListener([&] { aliveAtDone = static_cast<bool>(coin); });
    m.GetSceneObject().SetActive(true);
    s.ui.world().Steps(4, 0.25);
    EXPECT_TRUE(coin);
    EXPECT_EQ(s.done, 0);
    s.ui.world().Step(0.25);
    EXPECT_EQ(s.done, 1);
    EXPECT_TRUE(aliveAtDone) << "onMoveDone comes first";
    EXPECT_FALSE(coin) << "destroyed in the frame it arrived";
    EXPECT_TRUE(s.ui.world().Errors().empty());
}

TEST(UIMoveToTargetTest, AListenerThatDestroysTheElementEndsTheFlightThere) {
    FlightScene s;
    UIMoveToTarget& m = s.Element(0, 0.5f);
    m.destroyOnEnd = true;
    const Engine::Ref<SceneObject> coin(&m.GetSceneObject());
    m.onMoveDone.AddListener([&] { Engine::DestroyImmediate(coin.Get()); });
    m.GetSceneObject().SetActive(true);
    s.ui.world().Steps(6, 0.25);
    EXPECT_EQ(s.done, 1);
    EXPECT_FALSE(coin);
    EXPECT_TRUE(s.ui.world().Errors().empty());
}

/// A pool manager and a pooled coin template (rectangle, pooled marker, flight with destroyOnEnd).
struct PooledFlightScene : FlightScene {
    SceneObject* parking = nullptr;
    std::unique_ptr<SceneObject> templateRoot = SceneObject::CreateDetached("Coin");
    UIMoveToTarget* templateMover = nullptr;

    PooledFlightScene() {
        parking = ui.world().Make("Pools");
        SceneObject* holder = ui.world().Make("PoolsManager");
        holder->SetActive(false);
        holder->AddComponent<PoolsManager>()->poolsContainer = &parking->GetTransform();
        holder->SetActive(true);
        auto* rect = templateRoot->AddComponent<RectTransform>();
        rect->SetSizeDelta({20, 20});
        templateRoot->AddComponent<PooledObject>();
        templateMover = templateRoot->AddComponent<UIMoveToTarget>();
        templateMover->animDuration = 1;
        templateMover->yCurve = SteepThenFlat();
        templateMover->autoStart = false;
        templateMover->destroyOnEnd = true;
    }
    ~PooledFlightScene() { ui.world().runtime().NotifyQuit(); }

    /// A coin from the pool under the container at kStart, flying (two flights from this frame).
    UIMoveToTarget& Launch() {
        UIMoveToTarget* coin = PoolsManager::InstantiateTemplate(*templateMover, &container->GetTransform());
        coin->GetSceneObject().GetComponent<RectTransform>()->SetAnchoredPosition(kStart);
        coin->target = target;
        coin->GetSceneObject().SetActive(true);
        coin->StartMove();
        return *coin;
    }
};

TEST(UIMoveToTargetTest, WithDestroyOnEndThePooledElementGoesBackToItsPoolAndStopsItsOtherFlight) {
    PooledFlightScene s;
    s.ui.Step();
    UIMoveToTarget& coin = s.Launch();
    coin.onMoveDone.AddListener([&s] { ++s.done; });  // stays for the coin's next flight
    s.ui.world().Steps(2, 0.25);
    ExpectNear(FlightScene::At(coin), PlaceAt(0.5f), "half way");
    s.ui.world().Steps(10, 0.25);
    EXPECT_EQ(s.done, 1) << "the first flight to end stops the other";
    EXPECT_FALSE(coin.GetSceneObject().ActiveSelf());
    EXPECT_EQ(coin.GetTransform().GetParent(), &s.parking->GetTransform());
    auto* pooled = coin.GetSceneObject().GetComponent<PooledObject>();
    EXPECT_FALSE(pooled->Used());
    PoolsManager::Pool* pool = PoolsManager::Instance()->GetPoolId(pooled->PoolId());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->freeObjects.Size(), 1u);
    EXPECT_EQ(pool->totalObjectsCount, 1);

    UIMoveToTarget& again = s.Launch();
    EXPECT_EQ(&again, &coin) << "the same coin, taken again";
    s.ui.world().Steps(12, 0.25);
    EXPECT_EQ(s.done, 2);
    ExpectNear(FlightScene::At(again), kTarget, "arrived before it went back");
    EXPECT_FALSE(again.GetSceneObject().ActiveSelf());
    EXPECT_EQ(pool->totalObjectsCount, 1);
    EXPECT_TRUE(s.ui.world().Errors().empty()) << s.ui.world().Errors().front();
}

// --- Set-up errors ------------------------------------------------------------------------------

TEST(UIMoveToTargetTest, AFlightWithoutATargetFailsNamingTheSetting) {
    FlightScene s;
    UIMoveToTarget& m = s.Element(0, 1);
    m.target = nullptr;
    m.GetSceneObject().SetActive(true);
    s.ui.world().Steps(6, 0.25);
    EXPECT_THAT(s.ui.world().Errors(), ::testing::ElementsAre(HasSubstr("target is not set")));
    EXPECT_EQ(s.done, 0);
    ExpectNear(FlightScene::At(m), kStart, "not moved");
}

TEST(UIMoveToTargetTest, WithoutARectangleItsStartFails) {
    FlightScene s;
    SceneObject* bare = s.ui.world().Make("Bare", &s.ui.canvasObject());
    bare->SetActive(false);
    bare->AddComponent<UIMoveToTarget>()->target = s.target;
    bare->SetActive(true);
    s.ui.world().Steps(4, 0.25);
    EXPECT_THAT(s.ui.world().Errors(), ::testing::Contains(HasSubstr("has no RectTransform")));
}

}  // namespace
