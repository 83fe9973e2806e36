/*
 * Gives a type registry the material, shape, trail, particle and camera types, each under a fixed
 * string name, so that the registry's users can reach these classes by that name.
 */
#include "platform/render/RenderTypes.h"

#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace Engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Register<Material>("Material");
    registry.Register<ShapeRenderer>("ShapeRenderer");
    registry.Register<TrailRenderer>("TrailRenderer");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<Camera>("Camera");
}

}  // namespace Engine
