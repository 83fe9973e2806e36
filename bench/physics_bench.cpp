// Cost of one physics step in a round-sized arena: a 30 x 30 floor walled in, 60 characters
// (dynamic circles steered every tick) and 200 projectiles (triggers moved by their transform,
// swept every tick). Each iteration is one 0.02 s frame holding exactly one physics tick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace {

using namespace Engine;

constexpr float kHalf = 15.0f;

// Steers its body like a character: asks for a velocity each tick and turns back at the walls.
class Walker : public Behaviour {
public:
    Rigidbody* body = nullptr;
    Vector3 wish;

protected:
    void FixedUpdate() override {
        Vector3 p = body->Position();
        if (p.x > kHalf - 2 || p.x < -kHalf + 2) wish.x = -wish.x;
        if (p.z > kHalf - 2 || p.z < -kHalf + 2) wish.z = -wish.z;
        body->AddVelocityChange(wish - body->Velocity());
    }
};

// Flies straight; once out of the arena it goes back to its muzzle, as a pooled shot would.
class Shot : public Behaviour {
public:
    Vector3 muzzle;
    Vector3 velocity;

protected:
    void FixedUpdate() override {
        Transform& t = GetTransform();
        t.Translate(velocity * Time::DeltaTime());
        Vector3 p = t.Position();
        if (p.x > kHalf || p.x < -kHalf || p.z > kHalf || p.z < -kHalf) {
            GetSceneObject().SetActive(false);
            t.SetPosition(muzzle);
            GetSceneObject().SetActive(true);
        }
    }
};

void BuildArena(int characters, int shots, bool shotColliders) {
    const float wallLength = 2 * kHalf + 0.4f;
    const Vector3 wallAt[4] = {{0, 0, kHalf}, {0, 0, -kHalf}, {kHalf, 0, 0}, {-kHalf, 0, 0}};
    const Vector3 wallSize[4] = {
        {wallLength, 2, 0.4f}, {wallLength, 2, 0.4f}, {0.4f, 2, wallLength}, {0.4f, 2, wallLength}};
    for (int i = 0; i < 4; ++i) {
        SceneObject* wall = SceneObject::Create("wall");
        wall->GetTransform().SetPosition(wallAt[i]);
        wall->AddComponent<BoxCollider>()->size = wallSize[i];
    }
    // A few obstacles, as sections have.
    for (int i = 0; i < 6; ++i) {
        SceneObject* block = SceneObject::Create("block");
        block->GetTransform().SetPosition({-9.0f + 3.6f * i, 0, (i % 2) ? 4.0f : -4.0f});
        block->GetTransform().SetLocalEulerAngles({0, 15.0f * i, 0});
        block->AddComponent<BoxCollider>()->size = {1.5f, 2, 1.5f};
    }
    SceneObject* container = SceneObject::Create("dynamic");
    for (int i = 0; i < characters; ++i) {
        SceneObject* c = SceneObject::Create("character", &container->GetTransform());
        c->GetTransform().SetPosition({-12.0f + 2.4f * (i % 10), 0, -10.0f + 3.5f * (i / 10)});
        c->AddComponent<CapsuleCollider>()->radius = 0.4f;
        auto* body = c->AddComponent<Rigidbody>();
        body->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
        auto* walker = c->AddComponent<Walker>();
        walker->body = body;
        walker->wish = {static_cast<float>(i % 7) - 3.0f, 0, static_cast<float>(i % 5) - 2.0f};
    }
    for (int i = 0; i < shots; ++i) {
        SceneObject* s = SceneObject::Create("shot", &container->GetTransform());
        Vector3 muzzle{-13.0f + 0.13f * i, 0.8f, -13.0f + 0.11f * (i % 37)};
        s->GetTransform().SetPosition(muzzle);
        if (shotColliders) {
            auto* sphere = s->AddComponent<SphereCollider>();
            sphere->radius = 0.1f;
            sphere->isTrigger = true;
        }
        auto* shot = s->AddComponent<Shot>();
        shot->muzzle = muzzle;
        float angle = 0.37f * i;
        shot->velocity = {25.0f * std::cos(angle), 0, 25.0f * std::sin(angle)};
    }
}

void RunArena(benchmark::State& state, int characters, int shots, bool shotColliders = true) {
    Runtime runtime;
    runtime.GetService<PhysicsWorld>().SetAutoSyncTransforms(false);
    BuildArena(characters, shots, shotColliders);
    for (int i = 0; i < 50; ++i) runtime.Frame(0.02);  // settle into steady flight
    for (auto _ : state) {
        runtime.Frame(0.02);
        benchmark::ClobberMemory();
    }
}

void BM_PhysicsStepArena(benchmark::State& state) { RunArena(state, 60, 200); }
BENCHMARK(BM_PhysicsStepArena)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The same arena without projectiles, and with projectiles that have no collider (their scripts
// and transforms only): the differences are what the projectiles cost the physics.
void BM_PhysicsStepBodiesOnly(benchmark::State& state) { RunArena(state, 60, 0); }
BENCHMARK(BM_PhysicsStepBodiesOnly)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_PhysicsStepShotsWithoutColliders(benchmark::State& state) { RunArena(state, 60, 200, false); }
BENCHMARK(BM_PhysicsStepShotsWithoutColliders)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
