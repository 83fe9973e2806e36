#pragma once
// PooledObject: marks a template as pooled, and tells a copy which pool it belongs to and
// whether it is handed out.

#include "platform/scene/Behaviour.h"

namespace Vantu::Toolkit::Pooling {

class PooledObject : public Engine::Behaviour {
public:
    /// The pool the object belongs to; -1: none.
    int PoolId() const { return poolId; }
    /// True while handed out; a fresh copy counts as in use until first released.
    [[nodiscard]] bool Used() const { return used; }

    /// Marks the object in use and tells every listener on it and its descendants (inactive ones
    /// included, depth first, own components first).
    void Use();
    /// Marks the object free and tells every listener, in the same order.
    void Release();
    void AddToPool(int id) { poolId = id; }
    void RemoveFromPool() { poolId = -1; }

    // Neither field is an editor setting: a copy always starts with -1 / true.
    int poolId = -1;
    bool used = true;

protected:
    void OnDestroy() override;
};

}  // namespace Vantu::Toolkit::Pooling
