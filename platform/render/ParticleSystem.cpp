#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace Engine {
namespace {

// A cycle far shorter than a frame would repeat its bursts many times in one step; only the most
// recent cycles are emitted.
constexpr double kMaxCyclesPerStep = 64.0;

uint32_t SplitMix32(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

ParticleSystem::~ParticleSystem() {
    if (world_) world_->RemoveParticleSystem(*this);
}

void ParticleSystem::OnEnable() {
    if (Runtime* rt = GetSceneObject().GetRuntime()) {
        world_ = &rt->GetService<RenderWorld>();
        world_->AddParticleSystem(*this);
    }
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    if (world_) world_->RemoveParticleSystem(*this);
    world_ = nullptr;
    Stop();
    Clear();
}

void ParticleSystem::Reseed() {
    uint32_t x = static_cast<uint32_t>(randomSeed);
    for (uint32_t& word : state_) word = SplitMix32(x);
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;  // xorshift must not be all zero
    seeded_ = true;
}

uint32_t ParticleSystem::NextUInt() {
    // xorshift128
    uint32_t t = state_[0] ^ (state_[0] << 11);
    state_[0] = state_[1];
    state_[1] = state_[2];
    state_[2] = state_[3];
    state_[3] = state_[3] ^ (state_[3] >> 19) ^ t ^ (t >> 8);
    return state_[3];
}

float ParticleSystem::NextFloat() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    elapsed_ = 0.0;
    rateCarry_ = 0.0;
    // Seeded at the first emission, so that settings written right after a play on enable
    // (randomSeed among them) still count.
    seeded_ = false;
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

float ParticleSystem::time() const {
    double duration = main.duration;
    if (!(duration > 0.0)) return 0.0f;
    return static_cast<float>(main.loop ? std::fmod(elapsed_, duration) : std::min(elapsed_, duration));
}

void ParticleSystem::Emit(int count) {
    if (!seeded_) Reseed();
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // Every particle takes the same five draws whatever the settings, so that changing one setting
    // (a colour mode, a zero radius) does not shift the draws of everything emitted after it.
    float coneU = NextFloat(), coneV = NextFloat();
    float discU = NextFloat(), discV = NextFloat();
    float colourDraw = NextFloat();
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;

    float halfAngle = Mathf::Clamp(shape.angle, 0.0f, 180.0f) * Mathf::Deg2Rad;
    float cosTheta = 1.0f - coneU * (1.0f - std::cos(halfAngle));  // uniform over the spherical cap
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = 2.0f * Mathf::PI * coneV;
    Vector3 localDirection(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    float r = std::max(0.0f, shape.radius) * std::sqrt(discU);  // uniform over the disc
    float psi = 2.0f * Mathf::PI * discV;
    Vector3 localOffset(r * std::cos(psi), r * std::sin(psi), 0.0f);

    const Transform& t = GetTransform();
    Quaternion rotation = t.Rotation();
    float duration = main.duration > 0.0f ? main.duration : 1.0f;

    Particle p;
    p.position = t.Position() + rotation * localOffset;
    p.velocity = rotation * localDirection * main.startSpeed;
    p.lifetime = main.startLifetime;
    p.size = main.startSize;
    p.color = main.startColor.Evaluate(time() / duration, colourDraw);
    particles_.push_back(p);
}

void ParticleSystem::EmitBursts(double from, double to) {
    double duration = main.duration;
    double firstCycle = main.loop ? std::floor(from / duration) : 0.0;
    double lastCycle = main.loop ? std::floor(to / duration) : 0.0;
    firstCycle = std::max(firstCycle, lastCycle - kMaxCyclesPerStep);
    for (double cycle = firstCycle; cycle <= lastCycle; cycle += 1.0)
        for (const ParticleBurst& burst : emission.bursts) {
            if (!(burst.time >= 0.0f && burst.time < main.duration)) continue;
            double at = cycle * duration + burst.time;
            if (at >= from && at < to) Emit(burst.count);
        }
}

void ParticleSystem::Simulate(float deltaSeconds) {
    double delta = deltaSeconds > 0.0f && std::isfinite(deltaSeconds) ? deltaSeconds : 0.0;
    float step = static_cast<float>(delta);
    for (Particle& p : particles_) {
        p.age += step;
        p.position += p.velocity * step;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        double duration = main.duration;
        if (!(duration > 0.0)) {
            emitting_ = false;  // no cycle to play
        } else {
            double from = elapsed_;
            double to = main.loop ? from + delta : std::min(from + delta, duration);
            elapsed_ = from + delta;  // new particles take their colour at the end of the step
            if (emission.enabled && to > from) {
                rateCarry_ += std::max(0.0, static_cast<double>(emission.rateOverTime)) * (to - from);
                double whole = std::floor(rateCarry_);
                rateCarry_ -= whole;
                int room = std::max(0, main.maxParticles - static_cast<int>(particles_.size()));
                Emit(static_cast<int>(std::min(whole, static_cast<double>(room))));
                EmitBursts(from, to);
            }
            if (!main.loop && elapsed_ >= duration) emitting_ = false;
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace Engine
