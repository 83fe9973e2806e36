#pragma once

#include "platform/scene/Behaviour.h"

/// A spawn point inside a section template: its object's world position, for team teamIdx.
class SpawnPosition : public Engine::Behaviour {
public:
    int teamIdx = 0;

    template <class V>
    static void Fields(V& v) {
        v("teamIdx", &SpawnPosition::teamIdx);
    }
};
