#pragma once

#include "game/round/CoreDef.h"
#include "platform/scene/Behaviour.h"

/// Gives the definitions to every CoreBehaviour on its object and below.
class CoreDefProvider : public Engine::Behaviour {
public:
    Engine::Ref<CoreDef> coreDef;

    template <class V>
    static void Fields(V& v) {
        v("coreDef", &CoreDefProvider::coreDef);
    }
};
