#include "toolkit/ToolkitTypes.h"

#include "platform/data/TypeRegistry.h"
#include "toolkit/pooling/DelayedDestroy.h"
#include "toolkit/pooling/PooledObject.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/pooling/TemplateSpawner.h"

namespace Vantu::Toolkit {

void RegisterToolkitTypes(Engine::TypeRegistry& registry) {
    registry.Register<Pooling::PoolsManager>("PoolsManager");
    registry.Register<Pooling::PooledObject>("PooledObject");
    registry.Register<DelayedDestroy>("DelayedDestroy");
    registry.Register<TemplateSpawner>("TemplateSpawner");
}

void EnsureToolkitTypes() {
    static const bool registered = (RegisterToolkitTypes(Engine::TypeRegistry::Instance()), true);
    (void)registered;
}

}  // namespace Vantu::Toolkit
