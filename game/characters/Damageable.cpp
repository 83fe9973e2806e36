#include "game/characters/Damageable.h"

#include <algorithm>

#include "platform/core/Quaternion.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "toolkit/vibration/VibrationManager.h"

using Engine::Vector3;
using Vantu::Toolkit::FX;
using Vantu::Toolkit::VibrationManager;

float Damageable::HpRatio() const {
    return initHp > 0 ? static_cast<float>(currentHp_) / static_cast<float>(initHp) : 0.0f;
}

void Damageable::SetInitHp(int hp) {
    initHp = hp;
    currentHp_ = hp;
}

int Damageable::TakeDamages(int damages, Engine::SceneObject* from, Character* character, bool ignoreShield) {
    const Vector3 source = from ? from->GetTransform().Position() : GetTransform().Position();
    return TakeDamages(damages, from, character, GetTransform().Position() - source, ignoreShield);
}

int Damageable::TakeDamages(int damages, Engine::SceneObject* from, Character* fromCharacter,
                            Vector3 direction, bool ignoreShield) {
    if (currentHp_ <= 0) return 0;  // the dead take no damage and raise nothing
    if (Engine::Time::GameTime() < protectUntilTime) return 0;

    Engine::Transform& self = GetTransform();
    if (RestrictDamageAngle && !ignoreShield) {
        const Vector3 towardSource = -Vector3(direction.x, 0.0f, direction.z).Normalized();
        if (Vector3::Angle(self.Forward(), towardSource) < angleNoDamage) {
            const FX* shieldFx = hitShieldFx ? hitShieldFx.Get() : hitFx.Get();
            if (!shieldFx) return 0;
            // Played on this object, so the shield flash turns with the character.
            FX* fx = shieldFx->PlayInstance(&self, nullptr);
            fx->GetTransform().SetLocalScale(Vector3::One());
            fx->GetTransform().SetRotation(Engine::Quaternion::LookRotation(towardSource));
            return 0;
        }
    }

    const int before = currentHp_;
    currentHp_ = std::max(0, currentHp_ - damages);
    const int after = currentHp_;
    const unsigned deathsBefore = deaths_;
    onHit.Invoke(from, fromCharacter, damages);
    VibrationManager::Vibrate(VibrationManager::VibrationType::SMALL);
    // Decided on the hit points the listeners left: one of them may have healed the object back
    // from 0. One that hit again re-entered and raised that death itself, so it is not raised
    // a second time here.
    if (currentHp_ <= 0) {
        if (deaths_ == deathsBefore) ForceDestroy(fromCharacter);
    } else if (const FX* fx = hitFx.Get()) {
        // Played beside the character, not on it, so the flash stays where the hit landed.
        fx->PlayInstance(&self, self.GetParent())->GetTransform().SetLocalScale(self.LocalScale());
    }
    return before - after;
}

int Damageable::Heal(int value) {
    // Never negative: healing an object above its maximum must not take hit points away.
    const int amount = currentHp_ + value > initHp ? std::max(0, initHp - currentHp_) : value;
    currentHp_ += amount;
    onHeal.Invoke(amount);
    return amount;
}

void Damageable::Protect(float protectionDuration) {
    protectUntilTime = Engine::Time::GameTime() + protectionDuration;
}

void Damageable::ForceDestroy(Character* killer) {
    ++deaths_;
    onDestroy.Invoke(killer);
    if (!destroy) return;
    Engine::Transform& self = GetTransform();
    FX::TryPlayInstance(destroyFx.Get(), &self, self.GetParent());
    Engine::Destroy(&GetSceneObject());
}
