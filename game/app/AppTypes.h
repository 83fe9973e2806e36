#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the application shell's component and asset types.
void RegisterAppTypes(Engine::TypeRegistry& registry);
