#pragma once

#include "platform/scene/Component.h"

class Projectile;

/// Marks an object that projectiles are aimed at in tools; no behaviour.
class ProjectileTarget : public Engine::Component {
public:
    /// Does nothing: the marker only names the object.
    void HitWith(Projectile& /*projectile*/) {}
};
