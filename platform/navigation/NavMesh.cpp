/*
 * Forwards navigation queries to the current runtime's NavMeshService and gives a fixed answer
 * when there is no runtime. Queries then report failure, while the agent type calls read the
 * default settings.
 */
#include "platform/navigation/NavMesh.h"

#include <stdexcept>
#include <string>

#include "platform/navigation/NavMeshService.h"
#include "platform/scene/Runtime.h"

namespace Engine {
namespace {

const NavMeshSettings& SettingsInUse() {
    if (Runtime* runtime = Runtime::Current()) return runtime->GetService<NavMeshService>().Settings();
    return NavMeshSettings::Default();
}

}  // namespace

bool NavMesh::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) {
        // Resets the caller's hit, so a result left from an earlier query cannot be taken for this
        // one.
        hit = NavMeshHit{};
        return false;
    }
    return runtime->GetService<NavMeshService>().SamplePosition(point, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) {
        // Drops corners of an earlier path, which a caller reusing the object could otherwise
        // follow.
        path.ClearCorners();
        return false;
    }
    return runtime->GetService<NavMeshService>().CalculatePath(source, target, areaMask, path);
}

int NavMesh::GetSettingsCount() { return static_cast<int>(SettingsInUse().agentTypes.size()); }

NavMeshAgentType NavMesh::GetSettingsByIndex(int index) {
    const NavMeshSettings& settings = SettingsInUse();
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(settings.agentTypes.size()))
        throw std::out_of_range("NavMesh: no agent type at index " + std::to_string(index) +
                                " (the settings list " + std::to_string(settings.agentTypes.size()) + ")");
    return settings.agentTypes[static_cast<size_t>(index)];
}

}  // namespace Engine
