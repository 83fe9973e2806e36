#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the physics components (bodies and colliders) that data files may name.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace Engine
