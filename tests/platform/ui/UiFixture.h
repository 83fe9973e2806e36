#pragma once
// A test world with a screen size and a canvas, and a builder for UI objects under it.

#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace Engine::Testing {

/// Placement of a UI rectangle, as an editor would set it.
struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition;
};

class UiWorld {
public:
    /// A screen of width x height pixels and a canvas without a scaler (1 canvas unit = 1 pixel).
    UiWorld(int width, int height) {
        SetScreen(width, height);
        canvasObject_ = world_.Make("Canvas");
        canvas_ = canvasObject_->AddComponent<Canvas>();
    }

    TestWorld& world() { return world_; }
    Canvas& canvas() { return *canvas_; }
    SceneObject& canvasObject() { return *canvasObject_; }
    RectTransform& canvasRect() { return *canvasObject_->GetComponent<RectTransform>(); }
    UiSystem& ui() { return world_.runtime().GetService<UiSystem>(); }

    void SetScreen(int width, int height) {
        world_.runtime().GetService<InputSystem>().SetScreenSize(width, height);
    }
    CanvasScaler& AddScaler() { return *canvasObject_->AddComponent<CanvasScaler>(); }

    /// A UI object under parent (the canvas when none) placed by its layout.
    RectTransform& Make(const std::string& name, const RectLayout& layout, SceneObject* parent = nullptr) {
        SceneObject* o = world_.Make(name, parent ? parent : canvasObject_);
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetAnchorMin(layout.anchorMin);
        rect->SetAnchorMax(layout.anchorMax);
        rect->SetPivot(layout.pivot);
        rect->SetSizeDelta(layout.sizeDelta);
        rect->SetAnchoredPosition(layout.anchoredPosition);
        return *rect;
    }
    /// Runs one frame (its drawing step lays out every canvas).
    void Step() { world_.Step(); }

private:
    TestWorld world_;
    SceneObject* canvasObject_ = nullptr;
    Canvas* canvas_ = nullptr;
};

/// x and y of a 3-vector.
inline Vector2 XY(Vector3 v) { return {v.x, v.y}; }

inline void ExpectNear(Vector2 actual, Vector2 expected, const char* what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << ".x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << ".y";
}

}  // namespace Engine::Testing
