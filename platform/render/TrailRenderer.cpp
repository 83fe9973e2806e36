/*
 * Records a moving object's path as positions stamped with game time, and gives them out as points
 * with ages. Refresh prunes and samples once per frame, while AddPosition appends at any time;
 * both share the last recorded position.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/render/RenderWorld.h"
#include "platform/scene/Runtime.h"

namespace Engine {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    if (Runtime* rt = GetSceneObject().GetRuntime()) {
        trails_ = &rt->GetService<RenderWorld>();
        trails_->AddTrail(*this);
    }
}

void TrailRenderer::OnDisable() {
    if (trails_) trails_->RemoveTrail(*this);
    trails_ = nullptr;
    Renderer::OnDisable();
}

double TrailRenderer::Now() const {
    const Runtime* rt = GetSceneObject().GetRuntime();
    return rt ? rt->GameTime() : 0.0;  // inside a physics tick: the physics clock, where the move happened
}

void TrailRenderer::AddPosition(Vector3 position) {
    points_.push_back({position, Now()});
    last_ = position;
    hasLast_ = true;
}

// Expired points are filtered here too, because time passes, or the lifetime may be shortened,
// between two calls of Refresh.
std::vector<TrailPoint> TrailRenderer::Points() const {
    double now = Now();
    std::vector<TrailPoint> out;
    out.reserve(points_.size());
    for (const Stamp& s : points_)
        if (Alive(s, now)) out.push_back({s.position, static_cast<float>(now - s.birth)});
    return out;
}

int TrailRenderer::positionCount() const {
    double now = Now();
    return static_cast<int>(
        std::count_if(points_.begin(), points_.end(), [&](const Stamp& s) { return Alive(s, now); }));
}

void TrailRenderer::Refresh() {
    double now = Now();
    std::erase_if(points_, [&](const Stamp& s) { return !Alive(s, now); });
    if (!emitting) return;
    Vector3 here = GetTransform().Position();
    // Distance is measured from the last recorded point, not the last frame, so slow movement adds
    // up: with a minimum of 0.1, steps of 0.06 record on the second one, at 0.12.
    if (!hasLast_ || Vector3::Distance(last_, here) >= minVertexDistance) AddPosition(here);
}

}  // namespace Engine
