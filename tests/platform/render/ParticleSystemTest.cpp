// ParticleSystem: a deterministic emitter on game time.
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "support/TestWorld.h"

namespace Engine::Testing {
namespace {

// A quarter is exact in binary, so four frames add up to exactly 1.0 and bursts and cycle ends
// fall on frame edges without rounding.
constexpr double kFrame = 0.25;

// The component plays as soon as it is added, so the settings must be in place before the first
// step. The position is away from the origin so that offsets from it can be checked, and the two
// start colours make each particle's colour depend on the seed.
ParticleSystem* MakeSystem(TestWorld& world, int seed) {
    SceneObject* o = world.Make("sparks");
    o->GetTransform().SetPosition({1, 2, 3});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->randomSeed = seed;
    ps->main.startColor = MinMaxGradient(Color::Black(), Color::White());
    ps->shape.angle = 40.0f;
    ps->shape.radius = 0.5f;
    ps->emission.rateOverTime = 12.0f;
    ps->emission.bursts = {{0.0f, 5}};
    return ps;
}

// Returns a copy of the particles, because the world and its system are gone when the function
// ends.
std::vector<Particle> Simulated(int seed, int frames) {
    TestWorld world;
    ParticleSystem* ps = MakeSystem(world, seed);
    world.Steps(frames, kFrame);
    return ps->Particles();
}

// Compares exactly and in order, with no tolerance: the same seed must repeat the same arithmetic.
// Sizes are checked first so that indexing b stays in range.
bool Same(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].position != b[i].position || a[i].velocity != b[i].velocity || a[i].color != b[i].color ||
            a[i].age != b[i].age)
            return false;
    return true;
}

TEST(ParticleSystem, SameSettingsGiveTheSameParticlesWithoutTouchingTheGlobalDraw) {
    Random::InitState(7);
    Random::State before = Random::GetState();
    std::vector<Particle> first = Simulated(42, 6);
    // Any draw from the global generator during the simulation would have moved its state.
    EXPECT_EQ(Random::GetState(), before);
    Random::InitState(99);  // the global draw has no say
    std::vector<Particle> second = Simulated(42, 6);
    ASSERT_EQ(first.size(), 5u + 18u);  // the burst, then 12 per second for 1.5 s
    EXPECT_TRUE(Same(first, second));
    EXPECT_FALSE(Same(first, Simulated(43, 6)));
}

TEST(ParticleSystem, ParticlesLeaveInsideTheConeAndTheDisc) {
    TestWorld world;
    ParticleSystem* ps = MakeSystem(world, 3);
    ps->main.startSpeed = 2.0f;
    // Adding the component started it, so it is stopped and emptied, leaving just the 200
    // particles emitted by hand. No step follows, so they are checked exactly as they were born.
    ps->Stop();
    ps->Clear();
    ps->Emit(200);
    float cosLimit = std::cos(40.0f * Mathf::Deg2Rad);
    for (const Particle& p : ps->Particles()) {
        EXPECT_NEAR(p.velocity.Magnitude(), 2.0f, 1e-4f);
        // With a speed of 2, z / 2 is the cosine of the angle to forward. A smaller angle has a
        // larger cosine, so staying within 40 degrees means at least 0.766.
        EXPECT_GE(p.velocity.z / 2.0f, cosLimit - 1e-5f);  // within 40 degrees of forward (+z)
        Vector3 offset = p.position - Vector3(1, 2, 3);
        // The disc lies across the forward axis, so births are spread in x and y but not in z.
        EXPECT_NEAR(offset.z, 0.0f, 1e-6f);
        EXPECT_LE(offset.Magnitude(), 0.5f + 1e-6f);
    }
}

TEST(ParticleSystem, RateBurstsAndTheEndOfANonLoopingCycle) {
    TestWorld world;
    auto* ps = world.Make("fx")->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 1.0f;
    // Longer than the whole test, so the counts below only grow.
    ps->main.startLifetime = 10.0f;
    ps->emission.rateOverTime = 20.0f;
    ps->emission.bursts = {{0.5f, 3}};
    ps->Stop();
    ps->Play();  // from the start of a cycle now
    world.Step(kFrame);
    // 20 per second for a quarter of a second.
    EXPECT_EQ(ps->particleCount(), 5);
    world.Step(kFrame);
    // This step ends at 0.5, yet the burst set for 0.5 does not fire: a step includes its start
    // time but not its end.
    EXPECT_EQ(ps->particleCount(), 10);
    world.Step(kFrame);  // [0.5, 0.75): the burst fires
    EXPECT_EQ(ps->particleCount(), 18);
    world.Steps(3, kFrame);  // the cycle ends at 1.0
    // Only the first of the three steps still emits, adding 5 to 18; the other two lie beyond the
    // cycle.
    EXPECT_EQ(ps->particleCount(), 23);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());  // until its last particle dies
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->particleCount(), 23);  // stopping lets the particles live out
}

TEST(ParticleSystem, LoopingBurstsRepeatEveryCycle) {
    TestWorld world;
    auto* ps = world.Make("fx")->AddComponent<ParticleSystem>();
    ps->main.duration = 1.0f;
    // With no steady rate, every particle counted here comes from a burst.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 7}};
    world.Step(kFrame);
    EXPECT_EQ(ps->particleCount(), 7);
    world.Steps(3, kFrame);
    EXPECT_EQ(ps->particleCount(), 7);
    world.Step(kFrame);  // [1.0, 1.25): the second cycle's burst
    EXPECT_EQ(ps->particleCount(), 14);
}

TEST(ParticleSystem, ParticlesMoveAndDieOnGameTime) {
    TestWorld world;
    SceneObject* o = world.Make("fx");
    o->GetTransform().SetForward({1, 0, 0});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->Stop();  // it played when added; only the particles emitted here count
    ps->main.startLifetime = 0.5f;
    ps->main.startSpeed = 4.0f;
    // Closes the cone to a single direction, so particles fly exactly along forward.
    ps->shape.angle = 0.0f;
    ps->Emit(3);
    // The world still steps, but game time stands still, so the particles neither move nor age.
    world.runtime().SetTimeScale(0.0);
    world.Steps(4, kFrame);
    ASSERT_EQ(ps->particleCount(), 3);
    EXPECT_FLOAT_EQ(ps->Particles()[0].age, 0.0f);
    world.runtime().SetTimeScale(1.0);
    world.Step(kFrame);
    ASSERT_EQ(ps->particleCount(), 3);
    // Refers into the system's particle list, so it is read only before the next step, which
    // empties that list.
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.position.x, 1.0f, 1e-5f);  // 4 units/s along the object's forward (+x) for 0.25 s
    EXPECT_NEAR(p.position.z, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p.age, 0.25f);
    world.Step(kFrame);
    // The age is now 0.5, equal to the lifetime: a particle dies on reaching its lifetime, not
    // only after passing it.
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, PlaysOnEnableAndDeactivationClears) {
    TestWorld world;
    SceneObject* o = world.Make("fx");
    auto* ps = o->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->IsPlaying());
    world.Steps(2, kFrame);
    EXPECT_GT(ps->particleCount(), 0);
    o->SetActive(false);
    EXPECT_FALSE(ps->IsPlaying());
    // Unlike Stop, which lets particles live out, deactivating the object removes them at once and
    // takes the system off the draw list.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(world.runtime().GetService<RenderWorld>().ParticleSystems().empty());
    o->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST(ParticleSystem, StartColourComesFromTheMainModule) {
    TestWorld world;
    auto* ps = world.Make("fx")->AddComponent<ParticleSystem>();
    ps->main.startColor = Color::Cyan();
    ps->Emit(2);
    for (const Particle& p : ps->Particles()) EXPECT_EQ(p.color, Color::Cyan());
}

}  // namespace
}  // namespace Engine::Testing
