#pragma once
// RenderWorld: the runtime service that knows what there is to draw. Renderers, trails, particle
// systems and cameras join it when enabled and leave when disabled; the frontend reads these lists
// in the draw step. In the animation step it moves trails and particle systems on by game time.
// Reach it with runtime.GetService<RenderWorld>().

#include <vector>

#include "platform/scene/Runtime.h"

namespace Engine {

class Camera;
class ParticleSystem;
class Renderer;
class TrailRenderer;

class RenderWorld final : public RuntimeSystem {
public:
    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    void AddTrail(TrailRenderer& trail);
    void RemoveTrail(TrailRenderer& trail);
    void AddParticleSystem(ParticleSystem& system);
    void RemoveParticleSystem(ParticleSystem& system);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);

    /// Enabled renderers (trails included), in the order they were enabled.
    const std::vector<Renderer*>& Renderers() const { return renderers_; }
    const std::vector<TrailRenderer*>& Trails() const { return trails_; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particleSystems_; }
    /// Enabled cameras, in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    /// The first enabled camera marked isMain, or nullptr.
    Camera* MainCamera() const;

    /// Refreshes every trail and simulates every particle system by its object's game delta.
    void OnAnimate() override;

private:
    std::vector<Renderer*> renderers_;
    std::vector<TrailRenderer*> trails_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<Camera*> cameras_;
};

}  // namespace Engine
