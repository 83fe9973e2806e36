/*
 * Turns a list of candidate opponents into a facing on the ground plane. ApplyAim takes a target
 * from GetNearestOpponent, may swap its position for the one ExtrapolatePosition predicts, and
 * drops the height difference before building the rotation. Rotate and Spread keep no state and
 * turn a rotation that the caller hands in.
 */
#include "game/characters/AimAuto.h"

#include <cmath>
#include <limits>

#include "game/characters/Character.h"
#include "platform/scene/Time.h"

using Engine::Quaternion;
using Engine::Vector3;

AimAuto::AimResult AimAuto::ApplyAim(Quaternion currentRotation, float maxDist) const {
    const Vector3 own = GetTransform().Position();
    AimResult result;
    result.nearest = GetNearestOpponent(own, maxDist);
    result.targetFound = result.nearest != nullptr;
    if (!result.nearest) {
        result.rotation = currentRotation;
        return result;
    }
    // The range test has already been made on the target's present position, so a led aim point
    // may lie beyond maxDist.
    const Vector3 aimPoint =
        extrapolate ? ExtrapolatePosition(*result.nearest) : result.nearest->GetTransform().Position();
    const Vector3 flat(aimPoint.x - own.x, 0.0f, aimPoint.z - own.z);
    // A target straight above or below gives no heading; keep the current one rather than snap
    // to the world's forward axis.
    result.rotation =
        flat.SqrMagnitude() > 0.0f ? Quaternion::LookRotation(flat, Vector3::Up()) : currentRotation;
    return result;
}

Character* AimAuto::GetNearestOpponent(Vector3 center, float maxDist) const {
    Character* best = nullptr;
    float bestSq = std::numeric_limits<float>::max();
    // Squared distances spare a square root per opponent. Because the comparison is strict, a
    // maxDist of 0 finds nobody.
    const float maxSq = maxDist * maxDist;
    for (const Engine::Ref<Character>& entry : oppponents) {
        Character* c = entry.Get();
        if (!c) continue;
        const Damageable* hp = c->damageable.Get();
        if (!hp || hp->CurrentHp() < 1) continue;
        const float sq = (c->GetTransform().Position() - center).SqrMagnitude();
        if (sq < maxSq && (!best || sq < bestSq)) {
            best = c;
            bestSq = sq;
        }
    }
    return best;
}

Vector3 AimAuto::ExtrapolatePosition(const Character& targetCharacter) const {
    const Vector3 target = targetCharacter.GetTransform().Position();
    const Engine::Transform* start = ownBulletsStartPos.Get();
    // Only the player's set-up supplies both; anything else has no flight time to lead by.
    if (!start || !(ownBulletSpeed > 0.0f)) return target;
    // A single estimate: the flight time is to where the target is now, not to the predicted
    // point. From 10 units at speed 20 it is 0.5 s, so a target running at 4 units per second is
    // led by 2.
    const float t = Vector3::Distance(start->Position(), target) / ownBulletSpeed;
    return target + targetCharacter.BodyVelocity() * t;
}

Quaternion AimAuto::Rotate(Quaternion currentRotation, float angle) {
    return currentRotation * Quaternion::Euler(0.0f, angle, 0.0f);
}

Quaternion AimAuto::Spread(Quaternion currentRotation, float speed, float maxAngle) {
    // The cosine swings the angle between +maxAngle and -maxAngle, starting at +maxAngle when game
    // time is 0.
    return Rotate(currentRotation, std::cos(Engine::Time::GameTime() * speed) * maxAngle);
}
