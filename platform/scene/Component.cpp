/*
 * Answers transform and name lookups from the owning object; only GetName copes with a component
 * that has no owner.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Transform.h"

namespace Engine {

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

const std::string& Component::GetObjectName() const { return owner_->GetName(); }

const std::string& Component::GetName() const { return owner_ ? owner_->GetName() : Object::GetName(); }

}  // namespace Engine
