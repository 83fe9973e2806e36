#include "platform/ui/Canvas.h"

#include "platform/core/Quaternion.h"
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
    // The same ancestors and no rectangle made or destroyed since: the same answer, without
    // searching their components again.
    bool same = ancestorsEpoch_ == RectTransform::Epoch();
    size_t depth = 0;
    for (const Transform* t = GetTransform().GetParent(); t && same; t = t->GetParent(), ++depth)
        same = depth < ancestors_.size() && ancestors_[depth] == t;
    if (same && depth == ancestors_.size()) return root_;
    ancestors_.clear();
    root_ = true;
    for (const Transform* t = GetTransform().GetParent(); t; t = t->GetParent()) {
        ancestors_.push_back(t);
        if (t->GetSceneObject().GetComponent<RectTransform>()) root_ = false;
    }
    ancestorsEpoch_ = RectTransform::Epoch();
    return root_;
}

void Canvas::Drive(const RectTransform& rect) {
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    if (!scaler_) scaler_ = GetSceneObject().GetComponent<CanvasScaler>();
    const CanvasScaler* scaler = scaler_.Get();
    scaleFactor_ = scaler && scaler->IsEnabled() ? scaler->ScaleFactorFor(screen) : 1.0f;
    rect.anchorMin_ = Vector2::Zero();
    rect.anchorMax_ = Vector2::Zero();
    rect.sizeDelta_ = screen / scaleFactor_;
    rect.anchoredPosition_ = Vector2::Scale(screen, rect.pivot_);
    Transform& t = GetTransform();
    const Vector3 scale(scaleFactor_, scaleFactor_, scaleFactor_);
    const Transform* parent = t.GetParent();
    if (!parent) {
        if (t.LocalScale() != scale) t.SetLocalScale(scale);
        return;
    }
    // Carried by a scene object (a bar on a character): the canvas still lies on the screen,
    // unturned and at its scale, whatever moves, turns or scales the objects above it.
    const Vector3 carrierScale = parent->LossyScale();
    if (carrierScale.x == 0.0f || carrierScale.y == 0.0f || carrierScale.z == 0.0f) return;
    const Vector3 local =
        parent->InverseTransformPoint(Vector3(rect.anchoredPosition_.x, rect.anchoredPosition_.y, 0.0f));
    const Quaternion rotation = Quaternion::Inverse(parent->Rotation());
    const Vector3 localScale(scale.x / carrierScale.x, scale.y / carrierScale.y, scale.z / carrierScale.z);
    if (!(t.LocalRotation() == rotation)) t.SetLocalRotation(rotation);
    if (t.LocalScale() != localScale) t.SetLocalScale(localScale);
    if (t.LocalPosition().z != local.z)
        t.SetLocalPosition(Vector3(t.LocalPosition().x, t.LocalPosition().y, local.z));
    // Read as the parentless rectangle's anchoredPosition, which it is placed by.
    rect.anchoredPosition_ = Vector2(local.x, local.y);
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
    // Groups first (they cover the graphics of the same object), then the layout group places
    // the children before they are walked, then the graphics see their final rectangle.
    const std::vector<UiBehaviour*>& behaviours = rect.behaviours_;
    HorizontalOrVerticalLayoutGroup* layout = nullptr;
    for (UiBehaviour* ui : behaviours) {
        if (ui->UiKind() == UiBehaviour::Kind::CanvasGroup)
            groups = groups.Under(static_cast<const CanvasGroup&>(*ui));
        else if (ui->UiKind() == UiBehaviour::Kind::LayoutGroup && !layout)
            layout = static_cast<HorizontalOrVerticalLayoutGroup*>(ui);
    }
    if (layout) Runtime::Guarded(layout, [&] { layout->SetLayout(); });
    for (size_t i = 0; i < behaviours.size(); ++i) {
        if (behaviours[i]->UiKind() != UiBehaviour::Kind::Graphic) continue;
        auto* graphic = static_cast<Graphic*>(behaviours[i]);
        graphic->canvas_ = this;
        graphic->groupState_ = groups;
        // The rectangle is up to date here: the graphic need not walk up to the canvas again.
        graphic->passRect_ = &rect.rect_;
        Runtime::Guarded(graphic, [&] { graphic->UpdateGeometry(); });
        graphic->passRect_ = nullptr;
        graphics_.push_back(graphic);
    }
    for (const RectTransform::ChildEntry& child : rect.ChildRects()) {
        RectTransform* childRect = child.rect.Get();
        if (childRect && child.transform->GetSceneObject().ActiveSelf()) Walk(*childRect, &rect, groups);
    }
}

}  // namespace Engine
