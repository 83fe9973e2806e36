#pragma once
// UiBehaviour: the base of the behaviours the layout pass looks at on each UI object (graphics,
// canvas groups, layout groups), so that the pass tells them apart with one cast per component.

#include "platform/scene/Behaviour.h"

namespace Engine {

class UiBehaviour : public Behaviour {
public:
    enum class Kind { Graphic, CanvasGroup, LayoutGroup };

    Kind UiKind() const { return kind_; }

protected:
    explicit UiBehaviour(Kind kind) : kind_(kind) {}

private:
    Kind kind_;
};

}  // namespace Engine
