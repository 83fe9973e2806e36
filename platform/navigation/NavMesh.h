#pragma once
// NavMesh: the game's queries on the navigation meshes of the current runtime. Every call goes
// to the current runtime's NavMeshService; without a current runtime nothing is found.

#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshAgentType.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"

namespace Engine {

class NavMesh {
public:
    /// Area mask that lets every area through.
    static constexpr int AllAreas = -1;

    /// The nearest point of any registered mesh within maxDistance of point; false, with
    /// hit.hit false, when nothing on a mesh is that close. See NavMeshService::SamplePosition.
    [[nodiscard]] static bool SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance,
                                             int areaMask = AllAreas);
    /// A path from source to target as corners with a complete, partial or invalid status; true
    /// unless invalid. See NavMeshService::CalculatePath.
    [[nodiscard]] static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);

    /// Number of agent types in the navigation settings in use.
    static int GetSettingsCount();
    /// The agent type at index of the settings in use (0 is the default one). Throws
    /// std::out_of_range for an index outside the list.
    static NavMeshAgentType GetSettingsByIndex(int index);
};

}  // namespace Engine
