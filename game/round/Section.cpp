/*
 * Prepares a section instance for play and lets a command restart the round on a single section.
 * Setup sorts the spawn points found in its hierarchy by team, then builds a navigation mesh for
 * the same object. TestSection builds nothing itself: it leaves a forced level and a restart flag
 * for others to act on.
 */
#include "game/round/Section.h"

#include "game/app/AppController.h"
#include "game/round/CoreController.h"
#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/scene/Runtime.h"

namespace {

/// The first active application root of the scene, in hierarchy order, or nullptr.
AppController* FindAppRoot() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (!runtime) return nullptr;
    for (const Engine::SceneObject* root : runtime->Roots())
        if (AppController* app = root->GetComponentInChildren<AppController>()) return app;
    return nullptr;
}

}  // namespace

void Section::Methods(Engine::MethodList<Section>& m) { m("Test", &Section::Test); }

void Section::Setup(CoreDef* /*def*/) {
    const std::vector<SpawnPosition*> collected = GetComponentsInChildren<SpawnPosition>();
    for (int team = 0; team < maxTeamCount; ++team) {
        std::vector<Engine::Ref<SpawnPosition>> positions;
        for (SpawnPosition* p : collected)
            if (p->teamIdx == team) positions.emplace_back(p);
        // A team without spawn points still gets an empty list, which keeps list index and team
        // index equal. Lists are appended, so a second Setup would break that match.
        spawnPosPerTeam.push_back(std::move(positions));
    }
    Engine::NavMeshSurface* s = GetSceneObject().AddComponent<Engine::NavMeshSurface>();
    surface_ = s;
    s->collectObjects = Engine::CollectObjects::Children;
    // front() needs at least one agent type in the settings. These choices come before
    // BuildNavMesh so that the build uses them.
    s->agentTypeID = Engine::NavMeshSettings::Default().agentTypes.front().agentTypeID;
    s->useGeometry = Engine::NavMeshCollectGeometry::PhysicsColliders;
    s->BuildNavMesh();
}

void Section::TestSection(Section* b) {
    if (!b) return;
    AppController* app = FindAppRoot();
    if (!app) return;
    CoreController* core = app->coreGame.Get();
    if (!core) {
        Engine::Log::Warning("Section::TestSection: the application root has no round controller", app);
        return;
    }
    core->debugForcedLevel = {Engine::Ref<Section>(b)};
    app->needRestart = true;
}
