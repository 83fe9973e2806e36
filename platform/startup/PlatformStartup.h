#pragma once
// The engine's start-up: the one place that knows every area. Each area registers its own
// types; this calls them all. Programs, tools and test mains call StartPlatform before they
// load data (the toolkit's EnsureToolkitTypes does it first).

namespace Engine {

class TypeRegistry;

/// Registers the component and asset types of every engine area with registry.
void RegisterPlatformTypes(TypeRegistry& registry);
/// Registers them into the process-wide registry, once; later calls do nothing.
void StartPlatform();

}  // namespace Engine
