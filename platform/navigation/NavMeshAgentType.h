#pragma once
// One kind of agent the navigation mesh is built for: its size and what it can walk over.

#include <string>

namespace Engine {

/// Size and reach of one agent kind; a surface builds its mesh for one of these.
struct NavMeshAgentType {
    int agentTypeID = 0;            ///< the number surfaces select it by
    std::string name = "Humanoid";  ///< shown in tools and error messages
    float radius = 0.5f;            ///< walls carve the walkable area by this much [> 0, world units]
    float height = 2.0f;            ///< headroom needed to stand [> 0, world units]
    float maxClimb = 0.4f;          ///< tallest step walked up or down [>= 0, world units]
    float maxSlope = 45.0f;         ///< steepest walkable floor [0 <= value < 90, degrees]

    template <class V>
    static void Fields(V& v) {
        v("agentTypeID", &NavMeshAgentType::agentTypeID);
        v("name", &NavMeshAgentType::name);
        v("radius", &NavMeshAgentType::radius);
        v("height", &NavMeshAgentType::height);
        v("maxClimb", &NavMeshAgentType::maxClimb);
        v("maxSlope", &NavMeshAgentType::maxSlope);
    }
};

}  // namespace Engine
