#include "game/round/Section.h"

#include "platform/navigation/NavMeshSettings.h"

void Section::Setup(CoreDef* /*def*/) {
    const std::vector<SpawnPosition*> collected = GetComponentsInChildren<SpawnPosition>();
    for (int team = 0; team < maxTeamCount; ++team) {
        std::vector<Engine::Ref<SpawnPosition>> positions;
        for (SpawnPosition* p : collected)
            if (p->teamIdx == team) positions.emplace_back(p);
        spawnPosPerTeam.push_back(std::move(positions));
    }
    Engine::NavMeshSurface* s = GetSceneObject().AddComponent<Engine::NavMeshSurface>();
    surface = s;
    s->collectObjects = Engine::CollectObjects::Children;
    s->agentTypeID = Engine::NavMeshSettings::Default().agentTypes.front().agentTypeID;
    s->useGeometry = Engine::NavMeshCollectGeometry::PhysicsColliders;
    s->BuildNavMesh();
}

void Section::TestSection(Section* /*b*/) {
    // Restarting on one section goes through the application root, which this game does not
    // have yet: with no root in the scene there is nothing to do.
}
