#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the game's component and asset types with the engine's type registry.
void RegisterGameTypes(Engine::TypeRegistry& registry);
/// Registers the toolkit's and the game's types once, into the process-wide registry.
void EnsureGameTypes();
