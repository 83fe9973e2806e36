#pragma once
// A UI world with an event system, controls built as an editor would build them, and scripted
// touches fed before each frame.

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/TouchScript.h"

namespace Engine::Testing {

/// A rectangle placed from the canvas's bottom-left corner: x, y of its bottom-left corner and its
/// size, in canvas units (screen pixels without a scaler).
inline RectLayout At(float x, float y, float width, float height) {
    return {{0, 0}, {0, 0}, {0, 0}, {width, height}, {x, y}};
}
/// A child filling its parent.
inline RectLayout Filling() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}}; }

class EventWorld : public UiWorld {
public:
    explicit EventWorld(int width = 1080, int height = 1920)
        : UiWorld(width, height), input_(world().runtime().GetService<InputSystem>()) {
        events_ = world().Make("EventSystem")->AddComponent<EventSystem>();
    }

    InputSystem& input() { return input_; }
    EventSystem& events() { return *events_; }

    /// An image with that layout under parent (the canvas when none).
    Image& MakeImage(const std::string& name, const RectLayout& layout, SceneObject* parent = nullptr) {
        return *Make(name, layout, parent).GetSceneObject().AddComponent<Image>();
    }
    /// A button with its own image as the tinted graphic.
    Button& MakeButton(const std::string& name, const RectLayout& layout, SceneObject* parent = nullptr) {
        Image& image = MakeImage(name, layout, parent);
        auto* button = image.GetSceneObject().AddComponent<Button>();
        button->targetGraphic = &image;
        return *button;
    }

    /// Feeds each call, then runs one frame.
    void Frame(const std::vector<Feed>& feed) {
        for (const Feed& f : feed) f.Apply(input_);
        Step();
    }
    /// A finger down at p on one frame and up on the next.
    void Tap(Vector2 p) {
        Frame({Down(p.x, p.y)});
        Frame({Up()});
    }

    /// Names of the objects under p, front-most first.
    std::vector<std::string> Under(Vector2 p) {
        events_->RaycastAll(p, results_);
        std::vector<std::string> names;
        for (const RaycastResult& r : results_) names.push_back(r.gameObject->GetName());
        return names;
    }

private:
    InputSystem& input_;
    EventSystem* events_ = nullptr;
    std::vector<RaycastResult> results_;
};

}  // namespace Engine::Testing
