/*
 * Counts a shown number towards its target: SetTargetValue records the starting value and time,
 * Update turns the time elapsed since then into a value through ValueAt, and SetCurrentValue
 * stores it and writes its text. Each step is worked out from the recorded start, not from the
 * previous step, so the frame rate does not change the pace.
 */
#include "toolkit/ui/UIIncrementableCounter.h"

#include <cmath>
#include <limits>
#include <span>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/localization/LocalizationUtils.h"

namespace Vantu::Toolkit::UI {
namespace {

using Localization::FormatArgument;
using Localization::LocalizationManager;
using Localization::LocalizationUtils;

// A float beyond the 64-bit range has no integer to truncate to (the conversion would be
// undefined): it takes the nearest end of the range.
int64_t TruncateClamped(float value) {
    // A float holds 2^63 exactly, but it is one more than the largest int64_t, hence >= at this
    // end; -2^63 itself fits, hence < at the other.
    constexpr float kTwoTo63 = 9223372036854775808.0f;
    if (value >= kTwoTo63) return std::numeric_limits<int64_t>::max();
    if (value < -kTwoTo63) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

}  // namespace

void UIIncrementableCounter::Init(int64_t value) {
    SetCurrentValue(value);
    targetValue = value;
}

void UIIncrementableCounter::SetCurrentValue(int64_t value) {
    currentValue = value;
    if (TextWrapper* shown = text.Get()) shown->text(TextOf(value));
}

void UIIncrementableCounter::SetTargetValue(int64_t value) {
    // Compared with the target, not the shown value, so repeating the same target during a count
    // does not restart the delay.
    if (value == targetValue) return;
    if (Engine::Animator* anim = animator.Get(); anim != nullptr && anim->GetSceneObject().ActiveSelf()) {
        if (value > targetValue) {
            // Clears an opposite trigger still pending, so a quick reversal does not leave both
            // set.
            anim->ResetTrigger("Decrement");
            anim->SetTrigger("Increment");
        } else {
            anim->ResetTrigger("Increment");
            anim->SetTrigger("Decrement");
        }
    }
    targetValue = value;
    lastTargetChangeTime = Engine::Time::RealTime();
    lastTargetChangeValue = currentValue;
}

std::string UIIncrementableCounter::TextOf(int64_t value) const {
    if (strFormat.empty()) return std::to_string(value);
    const FormatArgument argument(value);
    const std::span<const FormatArgument> args(&argument, 1);
    if (localized) {
        const auto manager = LocalizationManager::Instance();
        if (manager) return manager->LocalizeFormat(strFormat, args);
        return LocalizationUtils::LocalizeFormat(nullptr, strFormat, args);
    }
    return LocalizationUtils::Format(strFormat, strFormat, args);
}

int64_t UIIncrementableCounter::ValueAt(float elapsed) const {
    // Tested first, so an incDuration of 0 returns here or at the delay test and never reaches the
    // division.
    if (elapsed >= delay + incDuration) return targetValue;
    if (elapsed < delay) return currentValue;
    // Single precision, as the count has always been worked out; the difference is taken between
    // floats, so no 64-bit subtraction can overflow.
    const float t = (elapsed - delay) / incDuration;
    const float from = static_cast<float>(lastTargetChangeValue);
    const float to = static_cast<float>(targetValue);
    // With delay 0.5, incDuration 2 and a count from 100 to 200, elapsed 1.0 gives t = 0.25 and
    // the value 125.
    const float value = from + (to - from) * t;
    // NaN fails both range tests in TruncateClamped and would reach the undefined conversion.
    if (std::isnan(value)) return targetValue;
    return TruncateClamped(value);
}

void UIIncrementableCounter::Update() {
    if (currentValue == targetValue) return;
    const float elapsed = Engine::Time::RealTime() - lastTargetChangeTime;
    // Leaves the text alone during the delay instead of rewriting the same value every tick.
    if (elapsed < delay && elapsed < delay + incDuration) return;
    SetCurrentValue(ValueAt(elapsed));
}

}  // namespace Vantu::Toolkit::UI
