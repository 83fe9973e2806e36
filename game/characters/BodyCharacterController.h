#pragma once
// BodyCharacterController: turns the velocity that the character's controller (the player's
// joystick or the AI) asks for into rigid-body motion on the ground plane, and keeps the body
// on the plane y = 0.

#include "platform/core/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"

class BodyCharacterController : public Engine::Behaviour {
public:
    /// The character's rigid body.
    Engine::Ref<Engine::Rigidbody> body;

    template <class V>
    static void Fields(V& v) {
        v("body", &BodyCharacterController::body);
    }

    /// Squared body speed above which the character counts as moving (also the fire and heal
    /// thresholds of the character rules).
    static constexpr float kMovingSqrSpeed = 0.1f;

    /// Stores the velocity wanted, in world units per second; applied at each physics tick.
    void SetVelocity(Engine::Vector3 moveVelocity) { requestVelocity_ = moveVelocity; }
    /// The velocity wanted by the controlling component.
    Engine::Vector3 RequestVelocity() const { return requestVelocity_; }
    void SetRequestVelocity(Engine::Vector3 velocity) { requestVelocity_ = velocity; }
    /// True when this component is enabled and the body's squared speed is above 0.1.
    [[nodiscard]] bool IsMoving() const;
    /// Enables or disables the component and switches the body between dynamic (continuous
    /// dynamic collisions) and kinematic (continuous speculative collisions).
    void SetActive(bool active);

protected:
    void FixedUpdate() override;

private:
    Engine::Vector3 requestVelocity_;
};
