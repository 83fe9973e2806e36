#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the animator and its controller asset, and sends animation events to the methods
/// that registry lists for data.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace Engine
