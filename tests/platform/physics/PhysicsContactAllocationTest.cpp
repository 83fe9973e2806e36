// Contact delivery in steady state allocates nothing: contacts begin every tick, heard by several
// components on several objects, and the physics step (sweeps, Box2D's step, delivery) makes no
// heap allocation once its buffers have grown.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "apps/skirmish/AllocationCounter.h"
#include "tests/platform/physics/PhysicsFixtures.h"

namespace Engine::Testing {
namespace {

namespace Allocations = Skirmish::AllocationCounter;

// Counts contact hooks without allocating (ContactLog writes strings).
class HookCount : public Component {
public:
    int heard = 0;

protected:
    void OnTriggerEnter(Collider&) override { ++heard; }
    void OnCollisionEnter(const Collision&) override { ++heard; }
};

// Puts its object at the next of its places every physics tick: by MovePosition when it has a
// body, else by its transform.
class Cycler : public Behaviour {
public:
    Rigidbody* body = nullptr;
    std::vector<Vector3> places;

protected:
    void FixedUpdate() override {
        const Vector3 next = places[tick_++ % places.size()];
        if (body) {
            body->MovePosition(next);
            body->SetVelocity(Vector3::Zero());
        } else {
            GetTransform().SetPosition(next);
        }
    }

private:
    size_t tick_ = 0;
};

// Switches allocation counting on or off where it stands among the runtime's systems.
class CountingGate : public RuntimeSystem {
public:
    explicit CountingGate(bool on) : on_(on) {}
    void OnPhysicsStep(float) override { Allocations::SetCounting(on_); }

private:
    bool on_;
};

struct Hearers {
    std::vector<HookCount*> counts;
    void On(SceneObject* o) {
        counts.push_back(o->AddComponent<HookCount>());
        counts.push_back(o->AddComponent<HookCount>());
    }
    int Heard() const {
        int n = 0;
        for (const HookCount* c : counts) n += c->heard;
        return n;
    }
};

struct AllocationCase {
    const char* name;
    void (*build)(TestWorld&, Hearers&);
    int heard;  // hooks heard in the 30 counted ticks
};

std::ostream& operator<<(std::ostream& out, const AllocationCase& c) { return out << c.name; }

// A projectile going round a triangle whose every side crosses a body, its collider on a child:
// each sweep meets a body the last one did not (a trigger contact every tick, from the sweeps).
void ProjectileRoundBodies(TestWorld& world, Hearers& hearers) {
    const Vector3 corners[3] = {{0, 0, 0}, {2, 0, 0}, {1, 0, std::sqrt(3.0f)}};
    for (int i = 0; i < 3; ++i) {
        SceneObject* body = MakeAt(world, "body", (corners[i] + corners[(i + 1) % 3]) * 0.5f);
        AddBody(body);
        SceneObject* hitbox = MakeAt(world, "hitbox", body->GetTransform().Position(), body);
        AddSphere(hitbox, 0.2f);
        hearers.On(body);
        hearers.On(hitbox);
    }
    SceneObject* shot = MakeAt(world, "shot", corners[0]);
    AddSphere(shot, 0.05f, true);
    hearers.On(shot);
    shot->AddComponent<Cycler>()->places = {corners[1], corners[2], corners[0]};
}

// A ball put against a wall and taken away again (a collision every other tick, from Box2D).
void BallOnAndOffWall(TestWorld& world, Hearers& hearers) {
    SceneObject* wall = MakeWall(world, "wall", {0, 0, 0}, {0.2f, 1, 1});
    hearers.On(wall);
    SceneObject* ball = MakeAt(world, "ball", {-2, 0, 0});
    AddSphere(ball, 0.3f);
    auto* cycler = ball->AddComponent<Cycler>();
    cycler->body = AddBody(ball);
    cycler->places = {{-0.38f, 0, 0}, {-2, 0, 0}};  // overlapping the wall a little, then clear of it
    hearers.On(ball);
}

// A trigger on a body put over another body and taken away again (Box2D's sensor contacts).
void BodyTriggerOnAndOff(TestWorld& world, Hearers& hearers) {
    SceneObject* target = MakeAt(world, "target", {0, 0, 0});
    AddSphere(target, 0.3f);
    AddBody(target);
    hearers.On(target);
    SceneObject* sensor = MakeAt(world, "sensor", {-2, 0, 0});
    AddSphere(sensor, 0.3f, true);
    auto* cycler = sensor->AddComponent<Cycler>();
    cycler->body = AddBody(sensor);
    cycler->places = {{0.2f, 0, 0}, {-2, 0, 0}};
    hearers.On(sensor);
}

class PhysicsContactAllocations : public ::testing::TestWithParam<AllocationCase> {};

TEST_P(PhysicsContactAllocations, SteadyStateStepsAllocateNothing) {
    TestWorld world;
    CountingGate on(true), off(false);
    world.runtime().AddSystem(&on);  // the physics world steps between the two gates
    Physics(world);
    world.runtime().AddSystem(&off);
    Hearers hearers;
    GetParam().build(world, hearers);

    world.Steps(12, kStep);  // every buffer on the path grows to its size
    const int heardBefore = hearers.Heard();
    const std::int64_t before = Allocations::Count();
    world.Steps(30, kStep);
    const std::int64_t allocations = Allocations::Count() - before;
    Allocations::SetCounting(false);

    EXPECT_EQ(hearers.Heard() - heardBefore, GetParam().heard) << "contacts kept beginning while counted";
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(world.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PhysicsContactAllocations,
    ::testing::Values(AllocationCase{"projectile_round_bodies", ProjectileRoundBodies, 30 * 6},
                      AllocationCase{"ball_on_and_off_wall", BallOnAndOffWall, 15 * 4},
                      AllocationCase{"body_trigger_on_and_off", BodyTriggerOnAndOff, 15 * 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine::Testing
