#pragma once
// Section: an arena, the root component of a section template: its geometry (physics colliders),
// the spawn positions of every team, a difficulty and the team layout it supports. A fresh
// instance prepares itself with Setup: spawn positions sorted by team and its own navigation
// mesh built from its colliders.

#include <vector>

#include "game/round/CoreDef.h"
#include "game/round/SpawnPosition.h"
#include "platform/data/Limits.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scene/Behaviour.h"

class Section : public Engine::Behaviour {
public:
    int difficulty = 0;
    int maxTeamCount = 0;
    int maxTeamSize = 0;
    /// Filled by Setup: one list per team index from 0 to maxTeamCount - 1.
    std::vector<std::vector<Engine::Ref<SpawnPosition>>> spawnPosPerTeam;

    template <class V>
    void Fields(V& v) {
        v("difficulty", difficulty);
        // Each team gets its spawn list and record at every warm-up: at most 16 x 64 fighters.
        v("maxTeamCount", maxTeamCount, Engine::Limits{1, 16});
        v("maxTeamSize", maxTeamSize, Engine::Limits{1, 64});
    }

    /// Prepares a fresh instance (once, right after it is made); the definitions are not read.
    void Setup(CoreDef* def);
    /// Plays this section alone (an editor command).
    void Test() { TestSection(this); }
    /// Restarts the round on section b alone, through the application root; without one, does
    /// nothing.
    static void TestSection(Section* b);

    Engine::NavMeshSurface* Surface() const { return surface.Get(); }

private:
    Engine::Ref<Engine::NavMeshSurface> surface;
};
