#pragma once
// UiBehaviour: the base of the behaviours the layout pass looks at on each UI object (graphics,
// canvas groups, layout groups). While enabled, each is listed by the RectTransform of its object
// (one is added when missing), so that the pass finds them without searching the components.
// A derived type that overrides OnEnable or OnDisable calls the base's.

#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"

namespace Engine {

class RectTransform;

class UiBehaviour : public Behaviour {
public:
    enum class Kind { Graphic, CanvasGroup, LayoutGroup };

    ~UiBehaviour() override;

    Kind UiKind() const { return kind_; }

protected:
    explicit UiBehaviour(Kind kind) : kind_(kind) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    Kind kind_;
    Ref<RectTransform> listedBy_;
};

}  // namespace Engine
