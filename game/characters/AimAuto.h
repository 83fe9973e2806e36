#pragma once
// AimAuto: picks the nearest living opponent and the rotation that faces it on the ground plane,
// optionally leading it by its velocity and the projectile's flight time; also the sinusoidal
// sweep that weapons with aimSpread add to that rotation.

#include <vector>

#include "game/round/CoreBehaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/data/Limits.h"
#include "platform/scene/Transform.h"

class Character;

class AimAuto : public CoreBehaviour {
public:
    /// What ApplyAim found.
    struct AimResult {
        /// Facing the nearest opponent, or the rotation handed in when there is none.
        Engine::Quaternion rotation;
        bool targetFound = false;
        Character* nearest = nullptr;
    };

    /// Lead the target (the human player's character).
    bool extrapolate = false;
    /// Where this character's projectiles start.
    Engine::Ref<Engine::Transform> ownBulletsStartPos;
    /// This character's projectile speed, in world units per second.
    float ownBulletSpeed = 0.0f;

    template <class V>
    static void Fields(V& v) {
        v("extrapolate", &AimAuto::extrapolate);
        v("ownBulletsStartPos", &AimAuto::ownBulletsStartPos);
        v("ownBulletSpeed", &AimAuto::ownBulletSpeed, Engine::Limits{0, 1000});
    }

    /// Candidate targets, a snapshot made when the round starts; the dead stay in it and are
    /// skipped.
    std::vector<Engine::Ref<Character>> oppponents;

    /// The rotation facing the nearest living opponent within maxDist (led when extrapolate is
    /// set), or currentRotation unchanged without one.
    AimResult ApplyAim(Engine::Quaternion currentRotation, float maxDist) const;
    /// The nearest opponent with at least 1 hit point strictly closer than maxDist to center;
    /// of two at the same distance the earlier in the list. nullptr without one.
    Character* GetNearestOpponent(Engine::Vector3 center, float maxDist) const;
    /// The target's position plus its body velocity times the flight time from
    /// ownBulletsStartPos to it. Without ownBulletsStartPos or a positive ownBulletSpeed there
    /// is no flight time to lead by, and the aim point is the target's position.
    Engine::Vector3 ExtrapolatePosition(const Character& targetCharacter) const;
    /// currentRotation turned by angle degrees about the vertical axis, in its own frame.
    static Engine::Quaternion Rotate(Engine::Quaternion currentRotation, float angle);
    /// currentRotation turned by cos(game time x speed) x maxAngle degrees: the same phase for
    /// every weapon at the same game time. speed is in radians per second.
    static Engine::Quaternion Spread(Engine::Quaternion currentRotation, float speed, float maxAngle);
};
