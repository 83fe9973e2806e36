#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the navigation settings asset and the surface component.
void RegisterNavigationTypes(TypeRegistry& registry);

}  // namespace Engine
