#pragma once
// CoreBehaviour: base of the round's components; finds the definitions through the nearest
// CoreDefProvider on its object or an ancestor, and caches them once found.

#include "game/round/CoreDef.h"
#include "platform/scene/Behaviour.h"

class CoreBehaviour : public Engine::Behaviour {
public:
    /// The definitions of the nearest provider, or nullptr when it has none (then the next call
    /// searches again). Throws std::runtime_error when no provider is above this component.
    CoreDef* GetCoreDef();
    /// GetCoreDef for a component that cannot work without the definitions: throws
    /// std::runtime_error "<Type> on '<object>': its CoreDefProvider has no coreDef" when the
    /// provider has none.
    CoreDef& RequireCoreDef();

private:
    Engine::Ref<CoreDef> coreDef;
};
