#include "platform/data/TypeRegistry.h"

namespace Engine {

// Every engine component and asset type that data files may name.
void RegisterPlatformTypes(TypeRegistry& /*registry*/) {}

}  // namespace Engine
