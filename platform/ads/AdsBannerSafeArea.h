#pragma once
// AdsBannerSafeArea: keeps a UI rectangle clear of the ad banner. Put it on a rectangle that
// reaches the screen's edge, such as a screen's content root stretched over its canvas: while the
// run's ads service shows its banner at the bottom (top), the rectangle's bottom (top) edge is
// moved in by the banner's height in the rectangle's own canvas units (whatever the canvas's
// scaler and reference resolution), so children anchored to that edge sit just above (below) the
// strip; when the banner hides or moves the edge goes back.
//
// When: the component asks the service where the banner is (AdsService::BannerPlace) in its
// LateUpdate, after Update and the routines, where the game shows and hides its banner, and
// before the drawing step. A banner shown or hidden before then is kept clear of in the very
// frame it is first drawn; one changed later in a frame (another LateUpdate, an end-of-frame
// routine) one frame later. A resized screen or a changed canvas scale is followed the same way.
// A frame where nothing changed only compares and allocates nothing.
//
// The rectangle's designed edges are what it has when the component is enabled; whoever sets its
// vertical anchoredPosition or sizeDelta later (an animation, a script) sets a new design, which
// the component then moves in again. Disabling the component puts the designed edges back.

#include "platform/core/Vector2.h"
#include "platform/scene/Behaviour.h"

namespace Engine {

class RectTransform;

class AdsBannerSafeArea final : public Behaviour {
public:
    template <class V>
    static void Fields(V&) {}

    /// How far the bottom and top edges are moved in now, in the rectangle's canvas units.
    float BottomInset() const { return bottom_; }
    float TopInset() const { return top_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    /// Takes in what others set since the last write, then places the edges for the insets.
    void Apply(float bottom, float top);

    // The designed vertical placement (y of anchoredPosition and sizeDelta), and the values this
    // component last wrote, to tell its own writes from others'.
    float designY_ = 0.0f;
    float designHeight_ = 0.0f;
    float writtenY_ = 0.0f;
    float writtenHeight_ = 0.0f;
    float bottom_ = 0.0f;
    float top_ = 0.0f;
    bool placed_ = false;
};

}  // namespace Engine
