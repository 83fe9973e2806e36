#pragma once
// Autopilot: plays the human player's character the way a thumb does, by feeding touches to the
// input model, so that the touch input, the player and the joystick run exactly as on a phone. It
// puts the finger down, drags toward the nearest living opponent until well inside the weapon's
// reach, keeps moving while fighting (a standing character may not fire), backs away when hurt
// and lifts the finger now and then. Its choices come from its own seeded generator, so a run
// with the same seed plays the same.

#include <cstdint>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "toolkit/random/SubtractiveRandom.h"

namespace Engine {
class InputSystem;
}
class Character;
class CoreController;

class Autopilot {
public:
    /// Tuning of the thumb; the defaults play a fair round.
    struct Settings {
        /// Closes in until the target is nearer than this fraction of the weapon's reach.
        float approachRatio = 0.55f;
        /// Backs away while the target is nearer than this fraction of the weapon's reach.
        float tooCloseRatio = 0.3f;
        /// Backs away below this fraction of the hit points...
        float retreatHpRatio = 0.35f;
        /// ...and, once out of every opponent's reach, stands still to heal up to this fraction.
        float healedHpRatio = 0.8f;
        /// Holds the finger down this long between lifts [seconds of real time], drawn uniformly.
        float minHold = 2.0f, maxHold = 6.0f;
        /// Keeps it up this long.
        float minLift = 0.1f, maxLift = 0.4f;
        /// Turns the sideways drift the other way this often [seconds].
        float strafeSwitch = 1.5f;
        /// How far the finger goes from where it came down, as a fraction of the joystick radius.
        float dragRatio = 0.9f;
    };

    explicit Autopilot(int seed);
    Autopilot(int seed, Settings settings);

    /// Feeds this frame's touch for the player of core; call it before the frame, with the real
    /// time the frame will advance. Outside the fight the finger is lifted.
    void Step(CoreController& core, Engine::InputSystem& input, float realDelta);
    /// Lifts the finger if it is down.
    void Release(Engine::InputSystem& input);

    [[nodiscard]] bool FingerDown() const { return down_; }
    /// The world direction the thumb asks for now (zero while lifted).
    Engine::Vector3 Wanted() const { return wanted_; }

private:
    /// The world direction to drag along this frame, zero to stand still.
    Engine::Vector3 ChooseDirection(CoreController& core, Character& self);
    float Uniform(float min, float max);
    /// The reach of a character's weapon: its projectile's range.
    static float OwnReach(Character& c);

    Settings settings_;
    Vantu::Toolkit::Random::SubtractiveRandom random_;
    bool down_ = false;
    Engine::Vector2 anchor_;
    float phaseLeft_ = 0.0f;  // of the current hold or lift
    float strafeLeft_ = 0.0f;
    float strafeSign_ = 1.0f;
    bool healing_ = false;
    Engine::Vector3 wanted_;
};
