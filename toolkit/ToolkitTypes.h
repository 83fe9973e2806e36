#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Vantu::Toolkit {

/// Registers the toolkit's component and asset types with the engine's type registry.
void RegisterToolkitTypes(Engine::TypeRegistry& registry);
/// Starts the platform (its types first), then registers the toolkit's once, into the
/// process-wide registry.
void EnsureToolkitTypes();

}  // namespace Vantu::Toolkit
