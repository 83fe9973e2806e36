#pragma once
// Required settings: a component reads a reference it cannot work without through RequireSetting,
// so that every such failure names the same three things, in the same words: the component's
// type, its object and the field to set, as "Weapon on 'Gun': projectileLauncher is not set".

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Engine {

/// "<Type> on '<object>'": the registered type name (else the class name without namespaces)
/// and the object's name, as errors about a component's settings name it.
[[nodiscard]] std::string DescribeComponent(const Component& component);

/// Throws std::runtime_error "<Type> on '<object>': <what>".
[[noreturn]] void ThrowSettingError(const Component& owner, std::string_view what);

/// Throws std::runtime_error "<Type> on '<object>': <field> is not set".
[[noreturn]] void ThrowSettingNotSet(const Component& owner, std::string_view field);

/// The target of ref, a setting of owner named field; throws ThrowSettingNotSet's error when it is
/// empty (never set, or its target destroyed).
template <class T>
T& RequireSetting(const Component& owner, std::string_view field, const Ref<T>& ref) {
    if (T* target = ref.Get()) return *target;
    ThrowSettingNotSet(owner, field);
}

}  // namespace Engine
