#pragma once
// UIIncrementableGauge: a fraction 0..1 shown as a bar (a rectangle's maximum anchor on x and/or
// y, an image's fill amount, or both) that moves towards its target at fixed speeds in fractions
// of the bar per real second, so that it still moves while the game is nearly frozen. The value
// may run over levels: each level gained fills the bar and wraps it round (smoothly at
// levelincSpeed, or at once), each level lost empties it and wraps the other way, one level per
// frame tick, before the value itself moves.

#include "platform/core/Ref.h"
#include "platform/data/Limits.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Vantu::Toolkit::UI {

class UIIncrementableGauge : public Engine::Behaviour {
public:
    /// Fractions per second rising towards the target.
    float incSpeed = 1.0f;
    /// Fractions per second falling towards the target (and at rest).
    float decSpeed = 1.0f;
    /// Fractions per second of a smooth level transition.
    float levelincSpeed = 1.0f;
    /// The bar whose maximum anchor follows the value; optional.
    Engine::Ref<Engine::RectTransform> gaugeRect;
    /// The image whose fill amount follows the value; optional.
    Engine::Ref<Engine::Image> gaugeImage;
    /// Fill amount at the value 1.
    float imageMaxFillRatio = 1.0f;
    /// Which coordinates of gaugeRect's maximum anchor follow the value.
    bool x = false;
    bool y = false;
    /// A level gained fills to 1 at levelincSpeed before wrapping (else at once).
    bool smoothLevelUp = false;
    /// A level lost empties to 0 at levelincSpeed before wrapping (else at once).
    bool smoothLevelDown = false;

    template <class V>
    static void Fields(V& v) {
        v("incSpeed", &UIIncrementableGauge::incSpeed, Engine::Limits{0, 1000});
        v("decSpeed", &UIIncrementableGauge::decSpeed, Engine::Limits{0, 1000});
        v("levelincSpeed", &UIIncrementableGauge::levelincSpeed, Engine::Limits{0, 1000});
        v("gaugeRect", &UIIncrementableGauge::gaugeRect);
        v("gaugeImage", &UIIncrementableGauge::gaugeImage);
        v("imageMaxFillRatio", &UIIncrementableGauge::imageMaxFillRatio, Engine::Limits{0, 1});
        v("x", &UIIncrementableGauge::x);
        v("y", &UIIncrementableGauge::y);
        v("smoothLevelUp", &UIIncrementableGauge::smoothLevelUp);
        v("smoothLevelDown", &UIIncrementableGauge::smoothLevelDown);
    }

    int currentLevel = 0;
    int targetLevel = 0;
    /// Where the bar is heading, within [0, 1] unless QuickResetToLevel put it outside.
    float targetValue = 0.0f;

    /// The value shown, not clamped (QuickResetToLevel may show more than 1).
    float CurrentValue() const { return currentValue_; }

    /// Heads for value (clamped to [0, 1]) at level, unless both are already the target.
    void SetTargetValue(float value, int level);
    /// Jumps: value (not clamped) at level, shown at once, both as target and as shown.
    void QuickResetToLevel(int level, float value);

protected:
    void Awake() override;
    void Update() override;

private:
    /// Shows value: stored as it is, drawn clamped to [0, 1].
    void SetRawValue(float value);
    /// One frame's step towards target at speed; true (and target shown) once it got there.
    bool IncValueToTarget(float target, float speed);

    float currentValue_ = 0.0f;
};

}  // namespace Vantu::Toolkit::UI
