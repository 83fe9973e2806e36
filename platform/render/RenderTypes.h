#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the renderers, the camera, particles and the material asset.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace Engine
