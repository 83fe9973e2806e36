#pragma once
// ParticleSystem: a small emitter simulated on game time, for the frontend to draw. Particles
// leave the object's position inside a cone around its forward axis and move in world space at
// constant velocity until their lifetime ends.
//
// Determinism: each system draws from its own generator, restarted from randomSeed at the first
// emission after each Play() from rest, never from the global draw; the same settings and the
// same frames give the same particles.
//
// Lifecycle: with playOnAwake the system plays whenever it is enabled; disabling it (or its
// object) stops it and removes its particles. Stop() only ends emission: particles live out.

#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/MinMaxGradient.h"
#include "platform/scene/Behaviour.h"

namespace Engine {

class RenderWorld;

/// One live particle.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    /// Seconds since emission.
    float age = 0.0f;
    float lifetime = 0.0f;
    float size = 0.0f;
    Color color;
};

/// A number of particles emitted at once at a time of each cycle.
struct ParticleBurst {
    /// Seconds from the start of the cycle [0, duration).
    float time = 0.0f;
    int count = 30;

    template <class V>
    static void Fields(V& v) {
        v("time", &ParticleBurst::time);
        v("count", &ParticleBurst::count);
    }
};

class ParticleSystem : public Behaviour {
public:
    struct MainModule {
        /// Length of one cycle in seconds [> 0].
        float duration = 5.0f;
        /// Start a new cycle after each one; otherwise emission ends after one.
        bool loop = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        /// Colour of a new particle, at the cycle fraction when it is emitted.
        MinMaxGradient startColor;
        bool playOnAwake = true;
        /// New particles beyond this count are not emitted.
        int maxParticles = 1000;

        template <class V>
        static void Fields(V& v) {
            v("duration", &MainModule::duration);
            v("loop", &MainModule::loop);
            v("startLifetime", &MainModule::startLifetime);
            v("startSpeed", &MainModule::startSpeed);
            v("startSize", &MainModule::startSize);
            v("startColor", &MainModule::startColor);
            v("playOnAwake", &MainModule::playOnAwake);
            v("maxParticles", &MainModule::maxParticles);
        }
    };
    struct EmissionModule {
        bool enabled = true;
        /// Particles per second of playing time.
        float rateOverTime = 10.0f;
        std::vector<ParticleBurst> bursts;

        template <class V>
        static void Fields(V& v) {
            v("enabled", &EmissionModule::enabled);
            v("rateOverTime", &EmissionModule::rateOverTime);
            v("bursts", &EmissionModule::bursts);
        }
    };
    struct ShapeModule {
        /// Half-angle in degrees of the emission cone around the object's forward axis [0, 180].
        float angle = 25.0f;
        /// Radius of the disc, across the forward axis, that particles start from.
        float radius = 0.0f;

        template <class V>
        static void Fields(V& v) {
            v("angle", &ShapeModule::angle);
            v("radius", &ShapeModule::radius);
        }
    };

    ParticleSystem() = default;
    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    /// Seed of the system's own generator.
    int randomSeed = 0;

    template <class V>
    static void Fields(V& v) {
        v("main", &ParticleSystem::main);
        v("emission", &ParticleSystem::emission);
        v("shape", &ParticleSystem::shape);
        v("randomSeed", &ParticleSystem::randomSeed);
    }

    /// Starts a cycle from the beginning, unless already playing.
    void Play();
    /// Ends emission; live particles go on until their lifetime ends.
    void Stop();
    /// Removes every particle (playing goes on).
    void Clear();
    /// From Play() until Stop(); a cycle that does not loop also ends once its last particle died.
    [[nodiscard]] bool IsPlaying() const { return playing_; }
    /// Playing and still within a cycle that emits.
    [[nodiscard]] bool IsEmitting() const { return playing_ && emitting_; }
    /// Emitting or with live particles.
    [[nodiscard]] bool IsAlive() const { return IsEmitting() || !particles_.empty(); }
    /// Emits count particles now, playing or not (up to maxParticles).
    void Emit(int count);

    /// The live particles, oldest first.
    const std::vector<Particle>& Particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float time() const;

    /// Moves the simulation on by deltaSeconds of game time: ages and moves particles, then
    /// emits. The RenderWorld calls this once per frame.
    void Simulate(float deltaSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Reseed();
    uint32_t NextUInt();
    float NextFloat();  // [0, 1)
    void EmitOne();
    // Emits the bursts whose times fall in [from, to) of the playing time.
    void EmitBursts(double from, double to);

    std::vector<Particle> particles_;
    uint32_t state_[4] = {0, 0, 0, 0};
    double elapsed_ = 0.0;    // playing time since Play()
    double rateCarry_ = 0.0;  // fraction of a particle owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
    bool seeded_ = false;
    RenderWorld* world_ = nullptr;
};

}  // namespace Engine
