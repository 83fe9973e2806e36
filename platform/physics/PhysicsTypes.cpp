/*
 * Registers the four physics components with the type registry, each under its own class name;
 * Collider itself is left out, since its Shape is pure virtual.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/data/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
}

}  // namespace Engine
