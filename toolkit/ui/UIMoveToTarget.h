#pragma once
// UIMoveToTarget: flies a UI element to a target element along two curves, on game time. Each
// start runs its own flight (the enable hook, the start hook when autoStart is set, StartMove):
// after the end of the current frame and initialDelay seconds, every end of frame moves the
// anchored position by xCurve(f) and yCurve(f) of the distance, f being the fraction of
// animDuration flown; at the end onMoveDone is raised and, with destroyOnEnd, the element goes
// back to its pool (destroyed when it has none).
//
// The target's local position is read as if it were in the element's anchored space: lay both out
// so that they agree (for instance under one container with centred anchors). Flights of an
// element deactivated mid-way stop without raising onMoveDone. Flights that take off in the same
// frame start from the same place and move the element alike.

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Limits.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/pooling/PooledObjectListener.h"

namespace Engine {
template <class T>
class MethodList;
}

namespace Vantu::Toolkit::UI {

class UIMoveToTarget : public Engine::Behaviour, public PooledObjectListener {
public:
    /// Where the element flies to.
    Engine::Ref<Engine::RectTransform> target;
    /// Seconds of game time before the flight [0, 3600].
    float initialDelay = 0.0f;
    /// Seconds of game time the flight lasts [0, 3600]; 0 ends it as soon as the delay is over.
    float animDuration = 0.0f;
    /// Fraction of the horizontal and vertical distance covered, over the flight's fraction 0..1.
    /// Straight lines until the editor sets others.
    Engine::AnimationCurve xCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve yCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool autoStart = true;
    /// Hand the element back (to its pool, or destroy it) when a flight ends.
    bool destroyOnEnd = false;
    /// Raised at the end of each flight.
    Engine::Event<> onMoveDone;

    template <class V>
    static void Fields(V& v) {
        v("target", &UIMoveToTarget::target);
        v("initialDelay", &UIMoveToTarget::initialDelay, Engine::Limits{0, 3600});
        v("animDuration", &UIMoveToTarget::animDuration, Engine::Limits{0, 3600});
        v("xCurve", &UIMoveToTarget::xCurve);
        v("yCurve", &UIMoveToTarget::yCurve);
        v("autoStart", &UIMoveToTarget::autoStart);
        v("destroyOnEnd", &UIMoveToTarget::destroyOnEnd);
        v("onMoveDone", &UIMoveToTarget::onMoveDone);
    }
    /// StartMove, for calls bound in data.
    static void Methods(Engine::MethodList<UIMoveToTarget>& m);

    /// Its own rectangle, fetched at the start hook.
    Engine::Ref<Engine::RectTransform> rectTransform;

    /// Starts a flight (another one beside any already running).
    void StartMove();

    void OnRelease() override {}
    void OnReset() override {}

protected:
    void OnEnable() override { StartMove(); }
    /// Throws std::runtime_error when the object has no RectTransform.
    void Start() override;

private:
    Engine::Routine Move();
    Engine::RectTransform& Rect();

    int takeOffFrame_ = -1;
    Engine::Vector2 takeOffPosition_;
};

}  // namespace Vantu::Toolkit::UI
