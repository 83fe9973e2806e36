#pragma once
// Small arenas for navigation tests: floors and blocks as scene objects with box colliders under
// one surface object, plus the geometry checks the tests share.

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshService.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

namespace Engine::Testing {

class NavArena {
public:
    NavArena() {
        root = world.Make("Arena");
        surface = root->AddComponent<NavMeshSurface>();
        surface->collectObjects = CollectObjects::Children;
        surface->useGeometry = NavMeshCollectGeometry::PhysicsColliders;
    }

    /// A box collider on a new object at local position, turned by yaw degrees about y.
    BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size, float yaw = 0.0f,
                     SceneObject* parent = nullptr) {
        SceneObject* object = world.Make(name, parent ? parent : root);
        object->GetTransform().SetLocalPosition(position);
        object->GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
        auto* collider = object->AddComponent<BoxCollider>();
        collider->size = size;
        return collider;
    }
    /// A width x depth floor whose top is at y = 0, centred on the origin.
    BoxCollider* Floor(float width = 20.0f, float depth = 20.0f) {
        return Box("Floor", {0.0f, -0.5f, 0.0f}, {width, 1.0f, depth});
    }
    /// A block standing on the floor, its footprint centred on (x, z).
    BoxCollider* Block(const std::string& name, float x, float z, Vector3 size, float yaw = 0.0f) {
        return Box(name, {x, size.y * 0.5f, z}, size, yaw);
    }

    NavMeshService& Service() { return world.runtime().GetService<NavMeshService>(); }

    TestWorld world;
    SceneObject* root = nullptr;
    NavMeshSurface* surface = nullptr;
};

/// Distance on the ground plane from p to an axis-aligned rectangle (0 inside it).
inline float DistanceToRect(Vector3 p, Vector3 center, float halfX, float halfZ) {
    const float dx = std::max(std::abs(p.x - center.x) - halfX, 0.0f);
    const float dz = std::max(std::abs(p.z - center.z) - halfZ, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

/// Smallest ground-plane distance from the segment a-b to the rectangle, by fine sampling.
inline float SegmentDistanceToRect(Vector3 a, Vector3 b, Vector3 center, float halfX, float halfZ) {
    float best = DistanceToRect(a, center, halfX, halfZ);
    constexpr int kSteps = 400;
    for (int i = 1; i <= kSteps; ++i)
        best = std::min(
            best, DistanceToRect(Vector3::Lerp(a, b, static_cast<float>(i) / kSteps), center, halfX, halfZ));
    return best;
}

/// Ground-plane distance.
inline float FlatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

/// True when p lies on a registered mesh (a mesh point within 2 cm).
inline bool OnMesh(Vector3 p) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, hit, 0.02f);
}

}  // namespace Engine::Testing
