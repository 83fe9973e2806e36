#pragma once
// Full type names as the game writes them: namespaces joined by dots ("Vantu.Toolkit.Pooling.PoolsManager").

#include <string>
#include <typeinfo>

namespace Vantu::Toolkit {

/// The demangled name of a type with "::" written as ".".
std::string DottedTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
    return DottedTypeName(typeid(T));
}

}  // namespace Vantu::Toolkit
