#pragma once
// Transform: placement of a scene object (local position, rotation, scale), its parent and its
// ordered children. World values are derived from the parent chain on request and kept until a
// local value up the chain changes, so that reading a position does not walk the chain again.
// Axes follow the math types: left-handed, y up, z forward, x right.

#include <string_view>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Component.h"

namespace Engine {

class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        localPosition_ = position;
        Invalidate();
    }
    /// Local rotation; an all-zero quaternion stored in data reads as the identity.
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        localScale_ = scale;
        Invalidate();
    }
    /// Local rotation as Euler angles in degrees.
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    /// World position.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    /// World rotation.
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// World scale as the product of the local scales up the chain.
    Vector3 LossyScale() const;
    /// Sets world position and rotation together.
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    /// World axes: rotation applied to +z, +x and +y.
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    /// Turns the object so that its forward axis points along direction (up kept as +y).
    void SetForward(Vector3 direction);
    /// Turns the object so that its forward axis points at target.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());
    /// Moves by a world-space offset.
    void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const;

    Transform* GetParent() const { return parent_; }
    /// Moves under a new parent (nullptr: a root of the same scene). With worldPositionStays
    /// the world placement is kept, otherwise the local one. Both must be in the same scene (or
    /// the same detached tree); a parent inside this object's own subtree is refused. A parent
    /// being destroyed is refused with a logged error and the object stays where it is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// The topmost ancestor (this transform when it has no parent).
    Transform& Root();
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A descendant by name; "a/b" walks through children named a then b.
    [[nodiscard]] Transform* Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class Runtime;

    /// Marks the world values of this transform and its subtree stale. A stale transform's
    /// descendants are all stale, so the walk stops at one already marked.
    void Invalidate();
    /// Brings the world values up to date from the parent's.
    void UpdateWorld() const;

    Vector3 localPosition_ = Vector3::Zero();
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable bool worldStale_ = true;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_;
};

}  // namespace Engine
