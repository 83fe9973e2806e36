#pragma once
// Registers the ads area's component types by name, so that scenes and templates can use them.

namespace Engine {

class TypeRegistry;

void RegisterAdsTypes(TypeRegistry& registry);

}  // namespace Engine
