/*
 * Enters the settings asset and the surface component into the type registry, each under its own
 * class name.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/data/TypeRegistry.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/navigation/NavMeshSurface.h"

namespace Engine {

void RegisterNavigationTypes(TypeRegistry& registry) {
    registry.Register<NavMeshSettings>("NavMeshSettings");
    registry.Register<NavMeshSurface>("NavMeshSurface");
}

}  // namespace Engine
