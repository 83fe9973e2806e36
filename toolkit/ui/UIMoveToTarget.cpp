#include "toolkit/ui/UIMoveToTarget.h"

#include "platform/data/RequiredSetting.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Time.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/singletons/ComponentsUtils.h"

namespace Vantu::Toolkit::UI {

void UIMoveToTarget::Methods(Engine::MethodList<UIMoveToTarget>& m) {
    m("StartMove", &UIMoveToTarget::StartMove);
}

void UIMoveToTarget::Start() {
    Rect();
    if (autoStart) StartMove();
}

void UIMoveToTarget::StartMove() { StartRoutine(Move()); }

Engine::Routine UIMoveToTarget::Move() {
    co_await Engine::WaitForEndOfFrame();
    co_await Engine::WaitForSeconds(initialDelay);

    Engine::RectTransform& rect = Rect();
    const Engine::RectTransform& to = Engine::RequireSetting(*this, "target", target);
    float remaining = animDuration;
    // Flights that take off in the same frame share where the element stood, so they move it
    // alike; otherwise the second would start from the first one's first step.
    if (takeOffFrame_ != Engine::Time::FrameCount()) {
        takeOffFrame_ = Engine::Time::FrameCount();
        takeOffPosition_ = rect.AnchoredPosition();
    }
    const Engine::Vector2 start = takeOffPosition_;
    const Engine::Vector3 toLocal = to.GetTransform().LocalPosition();
    const Engine::Vector2 distance(toLocal.x - start.x, toLocal.y - start.y);
    while (remaining > 0.0f) {
        remaining -= Engine::Time::DeltaTime();
        // The last step may pass 1 a little; the curves are read there as they are.
        const float f = 1.0f - remaining / animDuration;
        rect.SetAnchoredPosition(
            {start.x + xCurve.Evaluate(f) * distance.x, start.y + yCurve.Evaluate(f) * distance.y});
        co_await Engine::WaitForEndOfFrame();
    }

    const Engine::Ref<UIMoveToTarget> self(this);
    onMoveDone.Invoke();
    // A listener may have destroyed the element already.
    if (self && destroyOnEnd) Pooling::PoolsManager::ReleaseObject(GetSceneObject());
}

Engine::RectTransform& UIMoveToTarget::Rect() {
    if (!ComponentsUtils::GetRequiredComponent(*this, rectTransform))
        Engine::ThrowSettingError(*this, "the object has no RectTransform");
    return *rectTransform.Get();
}

}  // namespace Vantu::Toolkit::UI
