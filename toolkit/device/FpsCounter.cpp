/*
 * Counts frames and sums unscaled frame times in Update, then turns the two into one averaged
 * number per window, so a single slow frame barely moves the value.
 */
#include "toolkit/device/FpsCounter.h"

#include <cmath>

#include "platform/data/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace Vantu::Toolkit {

void FpsCounter::Methods(Engine::MethodList<FpsCounter>& m) {
    m("ToggleVisibility", &FpsCounter::ToggleVisibility);
}

void FpsCounter::Start() {
    frameCount = 0;
    accum = 0.0f;
    if (!startVisible) GetSceneObject().SetActive(false);
}

void FpsCounter::Update() {
    ++frameCount;
    accum += Engine::Time::UnscaledDeltaTime();
    // With refreshRate 1, 60 frames summing to 1.005 s give 59.7, shown as 60. The strict test
    // keeps accum above zero for the division even when refreshRate is 0.
    if (accum > refreshRate) {
        // Whole frames per second, halves away from zero.
        lastFpsValueStr = std::to_string(std::lround(static_cast<float>(frameCount) / accum));
        frameCount = 0;
        accum = 0.0f;
        if (TextWrapper* shown = targetText.Get()) shown->text(lastFpsValueStr);
    }
}

void FpsCounter::ToggleVisibility() {
    Engine::SceneObject& object = GetSceneObject();
    object.SetActive(!object.ActiveSelf());
}

}  // namespace Vantu::Toolkit
