#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"

namespace Engine {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void Remove(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

void RenderWorld::AddRenderer(Renderer& renderer) { AddOnce(renderers_, renderer); }
void RenderWorld::RemoveRenderer(Renderer& renderer) { Remove(renderers_, renderer); }
void RenderWorld::AddTrail(TrailRenderer& trail) { AddOnce(trails_, trail); }
void RenderWorld::RemoveTrail(TrailRenderer& trail) { Remove(trails_, trail); }
void RenderWorld::AddParticleSystem(ParticleSystem& system) { AddOnce(particleSystems_, system); }
void RenderWorld::RemoveParticleSystem(ParticleSystem& system) { Remove(particleSystems_, system); }
void RenderWorld::AddCamera(Camera& camera) { AddOnce(cameras_, camera); }
void RenderWorld::RemoveCamera(Camera& camera) { Remove(cameras_, camera); }

Camera* RenderWorld::MainCamera() const {
    for (Camera* camera : cameras_)
        if (camera->isMain) return camera;
    return nullptr;
}

void RenderWorld::OnAnimate() {
    // Neither step runs game code, so the lists cannot change while they are walked.
    for (TrailRenderer* trail : trails_) trail->Refresh();
    for (ParticleSystem* system : particleSystems_) {
        const Runtime* rt = system->GetSceneObject().GetRuntime();
        system->Simulate(rt ? static_cast<float>(rt->DeltaTime()) : 0.0f);
    }
}

}  // namespace Engine
