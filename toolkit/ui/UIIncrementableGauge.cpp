/*
 * Moves a bar towards its target frame by frame, levels first: while currentLevel differs from
 * targetLevel, Update works only on the level transition, and the value moves once they agree.
 * Each change of the shown value goes through SetRawValue, which draws it on the rectangle and the
 * image.
 */
#include "toolkit/ui/UIIncrementableGauge.h"

#include "platform/core/Mathf.h"
#include "platform/scene/Time.h"

namespace Vantu::Toolkit::UI {

void UIIncrementableGauge::Awake() {
    currentLevel = 0;
    targetValue = 0.0f;
    SetRawValue(0.0f);
}

void UIIncrementableGauge::SetTargetValue(float value, int level) {
    if (value == targetValue && level == targetLevel) return;
    targetValue = Engine::Mathf::Clamp01(value);
    targetLevel = level;
}

void UIIncrementableGauge::QuickResetToLevel(int level, float value) {
    targetValue = value;
    currentLevel = level;
    targetLevel = level;
    SetRawValue(value);
}

void UIIncrementableGauge::SetRawValue(float value) {
    currentValue_ = value;
    const float shown = Engine::Mathf::Clamp01(value);
    if (Engine::RectTransform* rect = gaugeRect.Get()) {
        // Starts from the present anchor, so a coordinate that does not follow the value keeps its
        // own.
        Engine::Vector2 anchor = rect->AnchorMax();
        if (x) anchor.x = shown;
        if (y) anchor.y = shown;
        if (anchor != rect->AnchorMax()) rect->SetAnchorMax(anchor);
    }
    if (Engine::Image* image = gaugeImage.Get()) image->fillAmount = shown * imageMaxFillRatio;
}

bool UIIncrementableGauge::IncValueToTarget(float target, float speed) {
    const float direction = target >= currentValue_ ? 1.0f : -1.0f;
    // Real time: the revive countdown runs while the game is all but frozen.
    const float next = currentValue_ + direction * Engine::Time::UnscaledDeltaTime() * speed;
    // Landing on the target prevents overshoot: from 0.9 at speed 1, a 0.2 s frame gives 1.1 and
    // shows 1.
    const bool arrived = direction > 0.0f ? next >= target : next <= target;
    SetRawValue(arrived ? target : next);
    return arrived;
}

void UIIncrementableGauge::Update() {
    if (currentLevel < targetLevel) {
        if (!smoothLevelUp) {
            ++currentLevel;
            SetRawValue(targetValue);
        } else if (IncValueToTarget(1.0f, levelincSpeed)) {
            ++currentLevel;
            // The new level starts empty: going from level 1 at 0.6 to level 2 at 0.3, the bar
            // fills to 1, drops to 0, then rises to 0.3.
            SetRawValue(0.0f);
        }
        return;
    }
    if (currentLevel > targetLevel) {
        if (!smoothLevelDown) {
            --currentLevel;
            SetRawValue(targetValue);
        } else if (IncValueToTarget(0.0f, levelincSpeed)) {
            --currentLevel;
            // The lower level starts full, so the value then falls from 1 to its target.
            SetRawValue(1.0f);
        }
        return;
    }
    IncValueToTarget(targetValue, targetValue > currentValue_ ? incSpeed : decSpeed);
}

}  // namespace Vantu::Toolkit::UI
