#pragma once
// Registration of the UI model's component and asset types.

namespace Engine {

class TypeRegistry;

/// Registers every UI type that data files may name.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace Engine
