#pragma once
// TrailRenderer: a ribbon left behind a moving object. Each frame (animation step) it records its
// object's position once the object has moved minVertexDistance from the last recorded position,
// and drops points older than time seconds of game time. Code may add points itself (AddPosition), for
// instance a projectile moved by physics ticks. The frontend draws Points() from oldest to newest,
// coloured by colorGradient over age / time and tapering from startWidth to endWidth.

#include <vector>

#include "platform/core/Vector3.h"
#include "platform/render/Gradient.h"
#include "platform/render/Renderer.h"

namespace Engine {

/// One recorded point of a trail.
struct TrailPoint {
    Vector3 position;
    /// Game seconds since the point was recorded.
    float age = 0.0f;
};

class TrailRenderer : public Renderer {
public:
    /// Lifetime of a point in seconds of game time; changing it applies to the points already there.
    float time = 5.0f;
    /// Colour along the trail: 0 at the newest point, 1 at a point as old as time.
    Gradient colorGradient;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    /// Distance the object must move before another point is recorded.
    float minVertexDistance = 0.1f;
    /// Whether the object's movement is recorded (AddPosition works either way).
    bool emitting = true;

    template <class V>
    static void Fields(V& v) {
        Renderer::Fields(v);
        v("time", &TrailRenderer::time);
        v("colorGradient", &TrailRenderer::colorGradient);
        v("startWidth", &TrailRenderer::startWidth);
        v("endWidth", &TrailRenderer::endWidth);
        v("minVertexDistance", &TrailRenderer::minVertexDistance);
        v("emitting", &TrailRenderer::emitting);
    }

    /// Removes every point; the next frame records the object where it is.
    void Clear() {
        points_.clear();
        hasLast_ = false;
    }
    /// Appends a point at the current game time.
    void AddPosition(Vector3 position);
    /// The points younger than time, oldest first, with their ages now.
    std::vector<TrailPoint> Points() const;
    /// Number of points younger than time.
    int positionCount() const;

    /// Drops expired points and records the object's position when it has moved far enough.
    /// The RenderWorld calls this once per frame.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Stamp {
        Vector3 position;
        double birth = 0.0;  // game time when recorded
    };
    double Now() const;
    bool Alive(const Stamp& s, double now) const { return now - s.birth < static_cast<double>(time); }

    std::vector<Stamp> points_;
    // Last recorded position, kept after its point expires so that a standing object is not
    // recorded again and again.
    Vector3 last_;
    bool hasLast_ = false;
    RenderWorld* trails_ = nullptr;
};

}  // namespace Engine
