/*
 * Works out the canvas scale factor and keeps the last result with its inputs, so repeated layouts
 * skip the logarithms. CheckRead applies the same range test to loaded data that ScaleFactorFor
 * applies at run time.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/data/FieldIO.h"

namespace Engine {

namespace {
bool UsableReference(Vector2 reference) {
    // Also refuses NaN; the upper bound keeps the logarithms finite.
    return reference.x > 0.0f && reference.y > 0.0f && reference.x <= 1e6f && reference.y <= 1e6f;
}
}  // namespace

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // The factor is left at 0 here because the comparison ignores it.
    const Cached asked{screen, uiScaleMode, scaleFactor, referenceResolution, matchWidthOrHeight, 0.0f};
    if (asked == cached_) return cached_.factor;
    if (!UsableReference(referenceResolution))
        throw std::invalid_argument("CanvasScaler: referenceResolution " +
                                    std::to_string(referenceResolution.x) + " x " +
                                    std::to_string(referenceResolution.y) + " is not a screen size");
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    cached_ = asked;
    // With reference 1080 x 1920 and screen 1080 x 3840 the logarithms are 0 and 1; match 0.5
    // gives 2^0.5, about 1.41.
    cached_.factor = std::exp2(std::lerp(logWidth, logHeight, matchWidthOrHeight));
    return cached_.factor;
}

void CanvasScaler::CheckRead(ReadContext& ctx) const {
    if (UsableReference(referenceResolution)) return;
    ctx.Path().Push("referenceResolution");
    ctx.Path().Fail("a reference resolution needs x and y in (0, 1000000]");
}

}  // namespace Engine
