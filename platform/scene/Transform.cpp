/*
 * Stores a node's placement relative to its parent and derives the world placement on demand.
 * Changing a local value marks the node and its descendants stale; the next world read refreshes
 * the stale ancestors first, then the node, and caches the result. World setters convert their
 * argument through the parent into local values. SetParent and SetSiblingIndex edit the children_
 * lists and the runtime's root list, and SetParent then lets the runtime update the active state.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/scene/Runtime.h"

namespace Engine {
namespace {

// A zero divisor gives 0 on that axis instead of infinity or NaN: (6, 5, 1) by (2, 0, 4) is (3, 0,
// 0.25).
Vector3 SafeDivide(Vector3 v, Vector3 s) {
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace

// A zero quaternion has no direction to normalize, so it becomes the identity.
void Transform::SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation.IsZero() ? Quaternion::Identity() : rotation.Normalized();
    Invalidate();
}

void Transform::Invalidate() {
    // UpdateWorld refreshes ancestors before a node, so everything below a stale node is stale
    // already and the walk can stop here.
    if (worldStale_) return;
    worldStale_ = true;
    for (Transform* child : children_) child->Invalidate();
}

void Transform::UpdateWorld() const {
    if (!worldStale_) return;
    if (parent_) {
        // The parent's cache must be fresh before it is read below. With an unrotated parent at x
        // = 10 and scale 2, a local x of 3 gives 10 + 2 * 3 = 16.
        parent_->UpdateWorld();
        // The same operations, in the same order, as composing up the chain on every read.
        worldPosition_ = parent_->worldPosition_ +
                         parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStale_ = false;
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return worldPosition_;
}

void Transform::SetPosition(Vector3 position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    Invalidate();
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent * local, so the parent's inverse has to be multiplied from the
    // left.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetForward(Vector3 direction) {
    // The limit is on the squared length: a direction shorter than 1e-6 leaves the rotation
    // unchanged.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, Vector3::Up()));
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 direction = target - Position();
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

// Undoes TransformPoint in reverse order: subtract the position, undo the rotation, divide by the
// scale. Under a parent at x = 10 with scale 2, world x = 16 gives 3 again.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return SafeDivide(Quaternion::Inverse(Rotation()) * (world - Position()), LossyScale());
}

// Applies rotation only; position and scale have no influence.
Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    return Quaternion::Inverse(Rotation()) * world;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    SceneObject& self = GetSceneObject();
    if (parent && (parent == this || parent->IsChildOf(*this)))
        throw std::invalid_argument("SetParent: '" + self.GetName() +
                                    "' cannot be put under its own descendant");
    Runtime* runtime = self.GetRuntime();
    if (parent && parent->GetSceneObject().GetRuntime() != runtime)
        throw std::invalid_argument("SetParent: '" + self.GetName() +
                                    "' and the new parent are in different scenes");
    // A detached node has no root list to move to, so a null parent is refused. This also
    // guarantees a runtime for the AddRoot call below.
    if (!runtime && (!parent || &parent->Root() != &Root()))
        throw std::invalid_argument("SetParent: '" + self.GetName() +
                                    "' is detached; it can only move inside its own detached tree");
    if (self.IsDestroying()) return;
    if (parent && parent->GetSceneObject().IsDestroying()) {
        Log::Error("SetParent: the parent '" + parent->GetObjectName() + "' is being destroyed; '" +
                       self.GetName() + "' stays where it is",
                   &self);
        return;
    }

    // World values depend on the old parent, so they are read before the link is cut.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    const bool wasActive = self.ActiveInHierarchy();

    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else if (runtime) {
        runtime->RemoveRoot(self);
    }
    parent_ = parent;
    // The reads above left the cache fresh, so this mark reaches the whole subtree, and the next
    // read composes with the new parent.
    Invalidate();
    if (parent_)
        parent_->children_.push_back(this);
    else
        runtime->AddRoot(self);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 4 under a parent of scale 2 becomes a local scale of 2.
        SetLocalScale(parent_ ? SafeDivide(worldScale, parent_->LossyScale()) : worldScale);
    }
    // Comes last, so that hooks see the final parent and placement.
    if (runtime) runtime->HierarchyChanged(self, wasActive);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A node counts as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        throw std::out_of_range("GetChild: index " + std::to_string(index) + " out of range for '" +
                                GetObjectName() + "' with " + std::to_string(ChildCount()) + " children");
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        Runtime* rt = GetSceneObject().GetRuntime();
        // A detached root has no siblings, hence 0.
        if (!rt) return 0;
        const auto& roots = rt->Roots();
        return static_cast<int>(std::find(roots.begin(), roots.end(), &GetSceneObject()) - roots.begin());
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        Runtime* rt = GetSceneObject().GetRuntime();
        if (!rt) return;
        auto& roots = rt->roots_;
        auto it = std::find(roots.begin(), roots.end(), &GetSceneObject());
        roots.erase(it);
        // The index is clamped after the removal, so it counts positions among the other nodes: of
        // three roots two remain, and an index of 5 becomes 2, the end.
        const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(roots.size())));
        roots.insert(roots.begin() + static_cast<long>(at), &GetSceneObject());
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<long>(at), this);
}

// Relies on the clamp in SetSiblingIndex to turn the huge index into the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->GetObjectName() != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed branch does not end the search. For "a/b" with two children named "a", the
        // second is tried when the first has no "b".
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace Engine
