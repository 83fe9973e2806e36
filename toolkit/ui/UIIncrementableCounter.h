#pragma once
// UIIncrementableCounter: shows a 64-bit value and, given a new target, counts to it on real time
// (the time scale does not slow it): nothing during delay seconds after the change, then a linear
// count over incDuration seconds, then the target exactly. A new target restarts the count from
// the value shown, with the full delay again; the animator (when its object is itself active)
// gets "Increment" or "Decrement" as the target rises or falls. The text is the value in decimal,
// or strFormat with {0} standing for it (strFormat being a localization key when localized is
// set); a format that does not fit logs the localization warning and shows the text unformatted.

#include <cstdint>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Ref.h"
#include "platform/data/Limits.h"
#include "platform/scene/Behaviour.h"
#include "toolkit/ui/TextWrapper.h"

namespace Vantu::Toolkit::UI {

class UIIncrementableCounter : public Engine::Behaviour {
public:
    /// Seconds of real time after a target change before counting starts [0, 3600].
    float delay = 0.0f;
    /// Seconds of real time the count lasts [0, 3600].
    float incDuration = 0.1f;
    /// Receives "Increment" / "Decrement" (optional).
    Engine::Ref<Engine::Animator> animator;
    /// Where the value is written (optional).
    Engine::Ref<TextWrapper> text;
    /// strFormat is a localization key.
    bool localized = false;
    /// Format of the shown text, {0} standing for the value; empty: the value alone.
    std::string strFormat;

    template <class V>
    static void Fields(V& v) {
        v("delay", &UIIncrementableCounter::delay, Engine::Limits{0, 3600});
        v("incDuration", &UIIncrementableCounter::incDuration, Engine::Limits{0, 3600});
        v("animator", &UIIncrementableCounter::animator);
        v("text", &UIIncrementableCounter::text);
        v("localized", &UIIncrementableCounter::localized);
        v("strFormat", &UIIncrementableCounter::strFormat);
    }

    /// The value counted to.
    int64_t targetValue = 0;
    /// The value shown (writing it here changes no text: SetCurrentValue does).
    int64_t currentValue = 0;
    /// Real time of the last target change.
    float lastTargetChangeTime = 0.0f;
    /// The value shown at the last target change: where the count starts.
    int64_t lastTargetChangeValue = 0;

    /// Shows value at once and makes it the target: no trigger, no count.
    void Init(int64_t value);
    /// Sets the shown value and writes its text.
    void SetCurrentValue(int64_t value);
    /// Starts counting to value (nothing when it is the target already).
    void SetTargetValue(int64_t value);

    /// The text shown for value.
    [[nodiscard]] std::string TextOf(int64_t value) const;
    /// The value shown elapsed seconds after the last target change.
    [[nodiscard]] int64_t ValueAt(float elapsed) const;

protected:
    void Update() override;
};

}  // namespace Vantu::Toolkit::UI
