#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Vantu::SorboBridge {

/// Registers the bridge's component and asset types with the engine's type registry.
void RegisterBridgeTypes(Engine::TypeRegistry& registry);
/// Registers the toolkit's types (and the platform's), then the bridge's once, process-wide.
void EnsureBridgeTypes();

}  // namespace Vantu::SorboBridge
