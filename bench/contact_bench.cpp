// Contact delivery and the runtime's per-frame lists. Heap allocations are counted
// (SteadyAllocations.h): once warmed up, neither may allocate.
//  - BM_ContactDelivery/N: N contacts begin in every physics step, half of them projectiles
//    (triggers moved by their transform) crossing a body whose collider sits on a child, half of
//    them balls put against a wall and taken away again; every object hears on two components.
//  - BM_PendingStartsAndDelayedDestroys/N: every frame N behaviours wait for their start (each is
//    switched on and off again before it starts, as a pooled object handed out and back at once)
//    and N destructions wait for their delay.
// Each iteration is one 0.02 s frame holding exactly one physics tick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/SteadyAllocations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace {

using namespace Engine;

constexpr double kStep = 0.02;

// Counts the contact hooks it hears, without allocating.
class Listener : public Component {
public:
    long* heard = nullptr;

protected:
    void OnTriggerEnter(Collider&) override { ++*heard; }
    void OnCollisionEnter(const Collision&) override { ++*heard; }
};

// Moves the shots round their triangles and the balls to and from their walls, one corner or
// one place per physics tick.
class Driver : public Behaviour {
public:
    struct Shot {
        Transform* transform;
        Vector3 corners[3];
    };
    struct Ball {
        Rigidbody* body;
        Vector3 touching, away;
    };
    std::vector<Shot> shots;
    std::vector<Ball> balls;

protected:
    void FixedUpdate() override {
        ++tick_;
        for (Shot& s : shots) s.transform->SetPosition(s.corners[tick_ % 3]);
        for (size_t i = 0; i < balls.size(); ++i) {
            Ball& b = balls[i];
            b.body->MovePosition((tick_ + i) % 2 == 0 ? b.touching : b.away);
            b.body->SetVelocity(Vector3::Zero());
        }
    }

private:
    size_t tick_ = 0;
};

SceneObject* Make(const char* name, Vector3 at, long* heard, long* heardByOthers,
                  SceneObject* parent = nullptr) {
    SceneObject* o = SceneObject::Create(name, parent ? &parent->GetTransform() : nullptr);
    o->GetTransform().SetPosition(at);
    o->AddComponent<Listener>()->heard = heard;
    o->AddComponent<Listener>()->heard = heardByOthers;
    return o;
}

// contacts / 2 shots, each going round a triangle whose every side crosses one target (so each
// sweep meets a target the last one did not), and contacts balls, half of them touching their
// wall in any one tick.
struct ContactScene {
    Runtime runtime;
    long contacts = 0;  // heard by the first listener of each shot and ball: one per contact
    long hooks = 0;     // every other hook

    explicit ContactScene(int count) {
        runtime.GetService<PhysicsWorld>().SetAutoSyncTransforms(false);
        auto* driver = SceneObject::Create("driver")->AddComponent<Driver>();
        const float side = 2.0f;
        const float height = side * std::sqrt(3.0f) * 0.5f;
        for (int i = 0; i < count / 2; ++i) {
            const Vector3 origin{4.0f * static_cast<float>(i % 16), 0, 4.0f * static_cast<float>(i / 16)};
            const Vector3 corners[3] = {origin, origin + Vector3(side, 0, 0),
                                        origin + Vector3(side * 0.5f, 0, height)};
            for (int c = 0; c < 3; ++c) {
                SceneObject* target =
                    Make("target", (corners[c] + corners[(c + 1) % 3]) * 0.5f, &hooks, &hooks);
                target->AddComponent<Rigidbody>();
                SceneObject* hitbox =
                    Make("hitbox", target->GetTransform().Position(), &hooks, &hooks, target);
                hitbox->AddComponent<SphereCollider>()->radius = 0.2f;
            }
            SceneObject* shot = Make("shot", corners[0], &contacts, &hooks);
            auto* sphere = shot->AddComponent<SphereCollider>();
            sphere->radius = 0.05f;
            sphere->isTrigger = true;
            driver->shots.push_back({&shot->GetTransform(), {corners[0], corners[1], corners[2]}});
        }
        for (int i = 0; i < count; ++i) {
            const Vector3 wallAt{4.0f * static_cast<float>(i % 16), 0,
                                 -10.0f - 4.0f * static_cast<float>(i / 16)};
            SceneObject* wall = Make("wall", wallAt, &hooks, &hooks);
            wall->AddComponent<BoxCollider>()->size = {0.2f, 1.0f, 1.0f};
            // Overlapping the wall a little: Box2D reports the touch in the step that puts it there.
            const Vector3 touching = wallAt - Vector3(0.38f, 0, 0);
            SceneObject* ball = Make("ball", touching, &contacts, &hooks);
            ball->AddComponent<SphereCollider>()->radius = 0.3f;
            driver->balls.push_back(
                {ball->AddComponent<Rigidbody>(), touching, wallAt - Vector3(2.0f, 0, 0)});
        }
    }
};

void BM_ContactDelivery(benchmark::State& state) {
    ContactScene scene(static_cast<int>(state.range(0)));
    scene.runtime.Frame(kStep);  // starts the driver
    const long contactsBefore = scene.contacts;
    Bench::CountSteadyAllocations(state, "allocations_per_step", "contact delivery allocated",
                                  [&] { scene.runtime.Frame(kStep); });
    // The warm-up's 16 steps are in the tally too.
    const double steps = static_cast<double>(state.iterations()) + 16.0;
    const double perStep = static_cast<double>(scene.contacts - contactsBefore) / steps;
    state.counters["contacts_per_step"] = benchmark::Counter(perStep);
    state.counters["allocations_per_contact"] =
        benchmark::Counter(perStep > 0 ? state.counters["allocations_per_step"].value / perStep : 0.0);
}
BENCHMARK(BM_ContactDelivery)
    ->Arg(16)
    ->Arg(64)
    ->Arg(256)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Never overrides a tick: what it costs is its place in the start list.
class Sleeper : public Behaviour {};

void BM_PendingStartsAndDelayedDestroys(benchmark::State& state) {
    Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    std::vector<Sleeper*> sleepers;
    for (int i = 0; i < count; ++i) {
        auto* sleeper = SceneObject::Create("sleeper")->AddComponent<Sleeper>();
        sleeper->SetEnabled(false);  // before the first frame: it never starts
        sleepers.push_back(sleeper);
        runtime.Destroy(SceneObject::Create("doomed"), 1e9);
    }
    Bench::CountSteadyAllocations(state, "allocations_per_frame", "the runtime's frame lists allocated", [&] {
        for (Sleeper* s : sleepers) {
            s->SetEnabled(true);
            s->SetEnabled(false);
        }
        runtime.Frame(kStep);
    });
}
BENCHMARK(BM_PendingStartsAndDelayedDestroys)
    ->Arg(16)
    ->Arg(256)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
