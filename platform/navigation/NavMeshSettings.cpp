#include "platform/navigation/NavMeshSettings.h"

namespace Engine {

NavMeshSettings::NavMeshSettings() : agentTypes{NavMeshAgentType{}} {}

const NavMeshSettings& NavMeshSettings::Default() {
    // Never destroyed: surfaces and queries may run while statics are torn down.
    static const NavMeshSettings* settings = new NavMeshSettings();
    return *settings;
}

const NavMeshAgentType* NavMeshSettings::FindAgentType(int agentTypeID) const {
    for (const NavMeshAgentType& type : agentTypes)
        if (type.agentTypeID == agentTypeID) return &type;
    return nullptr;
}

}  // namespace Engine
