#include "platform/data/RequiredSetting.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/data/TypeRegistry.h"

namespace Engine {

namespace {

// Components made in code by tests need not be registered: their class name stands in.
std::string ClassName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace

std::string DescribeComponent(const Component& component) {
    const TypeInfo* info = TypeRegistry::Instance().Of(component);
    return (info ? info->name : ClassName(component)) + " on '" + component.GetObjectName() + "'";
}

void ThrowSettingError(const Component& owner, std::string_view what) {
    throw std::runtime_error(DescribeComponent(owner) + ": " + std::string(what));
}

void ThrowSettingNotSet(const Component& owner, std::string_view field) {
    ThrowSettingError(owner, std::string(field) + " is not set");
}

}  // namespace Engine
