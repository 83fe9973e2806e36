#pragma once
// CanvasScaler: how big a canvas unit is on the screen. Beside a Canvas, it gives the canvas its
// scale factor: the canvas rectangle is the screen size divided by the factor and the canvas
// Transform's scale is the factor (Canvas.h).
//
// ScaleWithScreenSize matches the screen against referenceResolution by a log-average of the
// width and height factors: factor = 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight).
// With the defaults (1080 x 1920, match 0.5) a 540 x 960 screen gives 0.5 and a 1440 x 2560 one
// 4/3, so a portrait layout keeps its proportions at any phone size. ConstantPixelSize uses
// scaleFactor as it is.

#include "platform/core/Vector2.h"
#include "platform/data/Limits.h"
#include "platform/scene/Behaviour.h"

namespace Engine {

class ReadContext;

class CanvasScaler final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    /// The factor in ConstantPixelSize mode.
    float scaleFactor = 1.0f;
    /// The screen size the layout is designed at, in pixels (both above 0).
    Vector2 referenceResolution{1080.0f, 1920.0f};
    /// 0 matches the width, 1 the height, between a log-average of both.
    float matchWidthOrHeight = 0.5f;

    template <class V>
    static void Fields(V& v) {
        v("uiScaleMode", &CanvasScaler::uiScaleMode);
        v("scaleFactor", &CanvasScaler::scaleFactor, Limits::Above(0, 1000));
        v("referenceResolution", &CanvasScaler::referenceResolution);
        v("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, Limits{0, 1});
    }

    /// The factor for a screen of width x height pixels. A reference resolution that is not
    /// above 0 throws std::invalid_argument naming it.
    float ScaleFactorFor(Vector2 screen) const;

    /// Checks what the field list cannot declare (the reference resolution's range).
    void CheckRead(ReadContext& ctx) const;

private:
    // The last answer and what it was worked out from: the canvas asks at every layout.
    struct Cached {
        Vector2 screen;
        ScaleMode mode = ScaleMode::ConstantPixelSize;
        float scaleFactor = 0.0f;
        Vector2 reference;
        float match = -1.0f;
        float factor = 0.0f;
        bool operator==(const Cached& o) const {
            return screen == o.screen && mode == o.mode && scaleFactor == o.scaleFactor &&
                   reference == o.reference && match == o.match;
        }
    };
    mutable Cached cached_;
};

}  // namespace Engine
