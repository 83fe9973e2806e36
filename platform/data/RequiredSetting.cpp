#include "platform/data/RequiredSetting.h"

#include <typeinfo>

#include "platform/data/FieldIO.h"

namespace Engine {

std::string DescribeComponent(const Component& component) {
    // Components made in code by tests need not be registered: their class name stands in.
    return data_detail::TypeName(typeid(component)) + " on '" + component.GetObjectName() + "'";
}

void ThrowSettingError(const Component& owner, std::string_view what) {
    throw std::runtime_error(DescribeComponent(owner) + ": " + std::string(what));
}

void ThrowSettingNotSet(const Component& owner, std::string_view field) {
    ThrowSettingError(owner, std::string(field) + " is not set");
}

}  // namespace Engine
