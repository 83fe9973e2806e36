#include "platform/ui/Canvas.h"

#include "platform/input/Screen.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Engine {

Canvas::~Canvas() {
    if (system_) system_->RemoveCanvas(*this);
}

void Canvas::Awake() {
    if (!GetSceneObject().GetComponent<RectTransform>()) GetSceneObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (Runtime* rt = GetSceneObject().GetRuntime()) {
        system_ = &rt->GetService<UiSystem>();
        system_->AddCanvas(*this);
    }
}

void Canvas::OnDisable() {
    if (system_) system_->RemoveCanvas(*this);
    system_ = nullptr;
    graphics_.clear();
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().GetParent(); t; t = t->GetParent())
        if (t->GetSceneObject().GetComponent<RectTransform>()) return false;
    return true;
}

void Canvas::Drive(const RectTransform& rect) {
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    const auto* scaler = GetSceneObject().GetComponent<CanvasScaler>();
    scaleFactor_ = scaler && scaler->IsEnabled() ? scaler->ScaleFactorFor(screen) : 1.0f;
    rect.anchorMin_ = Vector2::Zero();
    rect.anchorMax_ = Vector2::Zero();
    rect.sizeDelta_ = screen / scaleFactor_;
    rect.anchoredPosition_ = Vector2::Scale(screen, rect.pivot_);
    Transform& t = GetTransform();
    const Vector3 scale(scaleFactor_, scaleFactor_, scaleFactor_);
    if (t.LocalScale() != scale) t.SetLocalScale(scale);
}

void Canvas::UpdateLayout() {
    graphics_.clear();
    if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
    auto* rect = GetSceneObject().GetComponent<RectTransform>();
    if (!rect) return;
    Walk(*rect, nullptr, CanvasGroupState());
}

void Canvas::Walk(RectTransform& rect, const RectTransform* parent, CanvasGroupState groups) {
    rect.ApplyWith(parent);
    SceneObject& object = rect.GetSceneObject();
    const auto& components = object.Components();
    // Groups first (they cover the graphics of the same object), then the layout group places
    // the children before they are walked, then the graphics see their final rectangle.
    HorizontalOrVerticalLayoutGroup* layout = nullptr;
    for (const auto& c : components) {
        Behaviour* b = c->AsBehaviour();
        if (!b || !b->IsEnabled() || c->IsDestroying()) continue;
        auto* ui = dynamic_cast<UiBehaviour*>(b);
        if (!ui) continue;
        if (ui->UiKind() == UiBehaviour::Kind::CanvasGroup)
            groups = groups.Under(static_cast<const CanvasGroup&>(*ui));
        else if (ui->UiKind() == UiBehaviour::Kind::LayoutGroup && !layout)
            layout = static_cast<HorizontalOrVerticalLayoutGroup*>(ui);
    }
    if (layout) Runtime::Guarded(layout, [&] { layout->SetLayout(); });
    for (const auto& c : components) {
        Behaviour* b = c->AsBehaviour();
        if (!b || !b->IsEnabled() || c->IsDestroying()) continue;
        auto* ui = dynamic_cast<UiBehaviour*>(b);
        if (!ui || ui->UiKind() != UiBehaviour::Kind::Graphic) continue;
        auto* graphic = static_cast<Graphic*>(ui);
        graphic->canvas_ = this;
        graphic->groupState_ = groups;
        Runtime::Guarded(graphic, [&] { graphic->UpdateGeometry(); });
        graphics_.push_back(graphic);
    }
    for (Transform* child : rect.GetTransform().Children()) {
        SceneObject& childObject = child->GetSceneObject();
        if (!childObject.ActiveSelf()) continue;
        if (auto* childRect = childObject.GetComponent<RectTransform>()) Walk(*childRect, &rect, groups);
    }
}

}  // namespace Engine
