#pragma once
// NavMeshSettings: the agent kinds navigation meshes are built for. The first entry is the
// default agent type; a built-in instance stands in when no settings asset is loaded.

#include <vector>

#include "platform/core/Asset.h"
#include "platform/navigation/NavMeshAgentType.h"

namespace Engine {

class NavMeshSettings : public Asset {
public:
    /// One default agent (radius 0.5, height 2, climb 0.4, slope 45, id 0).
    NavMeshSettings();

    /// Agent kinds; the first one is the default.
    std::vector<NavMeshAgentType> agentTypes;

    template <class V>
    static void Fields(V& v) {
        Asset::Fields(v);
        v("agentTypes", &NavMeshSettings::agentTypes);
    }

    /// The built-in settings used when none is loaded; lives for the whole run.
    static const NavMeshSettings& Default();

    /// The entry with this id, or nullptr when there is none.
    [[nodiscard]] const NavMeshAgentType* FindAgentType(int agentTypeID) const;
};

}  // namespace Engine
