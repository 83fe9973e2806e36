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

namespace Engine {
template <class T>
class MethodList;
}

class Section : public Engine::Behaviour {
public:
    int difficulty = 0;
    int maxTeamCount = 0;
    int maxTeamSize = 0;
    /// Filled by Setup: one list per team index from 0 to maxTeamCount - 1.
    std::vector<std::vector<Engine::Ref<SpawnPosition>>> spawnPosPerTeam;

    template <class V>
    static void Fields(V& v) {
        v("difficulty", &Section::difficulty);
        // Each team gets its spawn list and record at every warm-up: at most 16 x 64 fighters.
        v("maxTeamCount", &Section::maxTeamCount, Engine::Limits{1, 16});
        v("maxTeamSize", &Section::maxTeamSize, Engine::Limits{1, 64});
    }

    /// Calls that data may bind (an editor command): Test.
    static void Methods(Engine::MethodList<Section>& m);

    /// Prepares a fresh instance (once, right after it is made); the definitions are not read.
    void Setup(CoreDef* def);
    /// Plays this section alone (an editor command). A live section passes the template it was
    /// made from: the restart releases the live one before the level is built again.
    void Test() { TestSection(sourceTemplate_ ? sourceTemplate_.Get() : this); }
    /// Restarts the round on section b alone, through the application root: b becomes the round
    /// controller's forced level and the root restarts on its next frame tick. Without a root,
    /// or without b, does nothing.
    static void TestSection(Section* b);

    /// Remembers the template this instance was made from (the round controller does it).
    void SetSourceTemplate(Section* source) { sourceTemplate_ = source; }
    /// The template this instance was made from, or nullptr (a template, or a copy made elsewhere).
    Section* SourceTemplate() const { return sourceTemplate_.Get(); }

    Engine::NavMeshSurface* Surface() const { return surface_.Get(); }

private:
    Engine::Ref<Engine::NavMeshSurface> surface_;
    Engine::Ref<Section> sourceTemplate_;
};
