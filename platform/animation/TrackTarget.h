#pragma once
// TrackTarget: where a property track writes, worked out once. Describe reads the track's type
// and field (no object needed: clips are checked so when read); Bind finds the object along the
// track's path below the animator's object and the component on it. A write then costs an alive
// test and a store, or a setter call for the Transform and the active flag.

#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Engine {

class Component;
class SceneObject;
struct PropertyTrack;
struct TypeInfo;

class TrackTarget {
public:
    /// What Bind found missing.
    enum class BindResult { Bound, NoObject, NoComponent };

    /// Works out how the track's type and field are written; returns why they cannot be, or
    /// empty. member gets the track's member at fault ("type" or "field").
    std::string Describe(const PropertyTrack& track, std::string* member = nullptr);
    /// Finds the target below root along path ("" is root itself). Allocates nothing.
    BindResult Bind(SceneObject& root, std::string_view path);
    /// True while a bound target is alive.
    [[nodiscard]] bool IsBound() const;
    /// True for the active flag, whose writes run hooks.
    [[nodiscard]] bool WritesActiveFlag() const { return sink_ == Sink::Active; }
    /// Writes a sampled value; nothing when the target is gone.
    void Write(float value) const;

private:
    enum class Sink { Field, LocalPosition, LocalScale, Active };

    Sink sink_ = Sink::Field;
    float Vector3::*axis_ = nullptr;  // LocalPosition, LocalScale
    const TypeInfo* type_ = nullptr;  // Field
    std::string field_;               // Field
    Ref<SceneObject> object_;         // Active
    Ref<Component> component_;        // the Transform for LocalPosition and LocalScale
    float* value_ = nullptr;          // inside component_, for Field
};

}  // namespace Engine
