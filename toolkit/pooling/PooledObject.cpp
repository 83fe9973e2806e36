#include "toolkit/pooling/PooledObject.h"

#include "platform/core/Log.h"
#include "toolkit/pooling/PooledObjectListener.h"

namespace Vantu::Toolkit::Pooling {
namespace {

// Depth first, own components first, inactive objects included. Walks by index without a
// snapshot, so handing objects out and back allocates nothing; a listener that removes
// components or children mid-walk can make it skip one, never touch freed memory.
template <class F>
void ForEachListener(Engine::SceneObject& object, F& call) {
    for (size_t i = 0; i < object.Components().size(); ++i)
        if (auto* listener = dynamic_cast<PooledObjectListener*>(object.Components()[i].get()))
            call(*listener);
    for (int i = 0; i < object.ChildCount(); ++i) ForEachListener(object.ChildObject(i), call);
}

}  // namespace

void PooledObject::Use() {
    used = true;
    auto reset = [](PooledObjectListener& l) { l.OnReset(); };
    ForEachListener(GetSceneObject(), reset);
}

void PooledObject::Release() {
    used = false;
    auto release = [](PooledObjectListener& l) { l.OnRelease(); };
    ForEachListener(GetSceneObject(), release);
}

void PooledObject::OnDestroy() {
    if (poolId != -1)
        Engine::Log::Warning(
            "Pooled object " + GetObjectName() +
            "destroyed whereas not ready. You should not destroy a pooled , but use the PoolsManager");
}

}  // namespace Vantu::Toolkit::Pooling
