#pragma once

namespace Vantu::Toolkit {

/// Implemented by components of pooled objects that want to know when their object goes back to
/// its pool (OnRelease) and when it is handed out again (OnReset).
class PooledObjectListener {
public:
    virtual ~PooledObjectListener() = default;
    /// The object has just gone back to its pool (already inactive and parked).
    virtual void OnRelease() = 0;
    /// The object has just been handed out (again).
    virtual void OnReset() = 0;
};

}  // namespace Vantu::Toolkit
