/*
 * Keeps lists of raw pointers to renderers, trails, particle systems and cameras, and moves the
 * trails and particle systems on in each animation step. Nothing here owns a component, so each
 * has to be removed before it dies.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/core/ListUtils.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"

namespace Engine {
void RenderWorld::AddRenderer(Renderer& renderer) { AddOnce(renderers_, renderer); }
void RenderWorld::RemoveRenderer(Renderer& renderer) { RemoveAll(renderers_, renderer); }
void RenderWorld::AddTrail(TrailRenderer& trail) { AddOnce(trails_, trail); }
void RenderWorld::RemoveTrail(TrailRenderer& trail) { RemoveAll(trails_, trail); }
void RenderWorld::AddParticleSystem(ParticleSystem& system) { AddOnce(particleSystems_, system); }
void RenderWorld::RemoveParticleSystem(ParticleSystem& system) { RemoveAll(particleSystems_, system); }
void RenderWorld::AddCamera(Camera& camera) { AddOnce(cameras_, camera); }
void RenderWorld::RemoveCamera(Camera& camera) { RemoveAll(cameras_, camera); }

// List order decides: with two cameras marked isMain, the one added earlier wins until it is
// removed or its flag is cleared.
Camera* RenderWorld::MainCamera() const {
    for (Camera* camera : cameras_)
        if (camera->isMain) return camera;
    return nullptr;
}

void RenderWorld::OnAnimate() {
    // Neither step runs game code, so the lists cannot change while they are walked.
    for (TrailRenderer* trail : trails_) trail->Refresh();
    for (ParticleSystem* system : particleSystems_) {
        // A system whose object has no runtime is still simulated, with a step of zero seconds.
        const Runtime* rt = system->GetSceneObject().GetRuntime();
        system->Simulate(rt ? static_cast<float>(rt->DeltaTime()) : 0.0f);
    }
}

}  // namespace Engine
