#pragma once
// UIAlignToWorldPosition: keeps a UI element over a world point (UIUtils::AlignToWorldPosition):
// once at its start hook, and every frame tick after while keepAligned is set. Damage numbers
// pop up over a character so.

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/RectTransform.h"

namespace Vantu::Toolkit {

class UIAlignToWorldPosition : public Engine::Behaviour {
public:
    /// The point to follow, in world space.
    Engine::Vector3 targetPosition;
    bool keepAligned = false;

    template <class V>
    static void Fields(V& v) {
        v("targetPosition", &UIAlignToWorldPosition::targetPosition);
        v("keepAligned", &UIAlignToWorldPosition::keepAligned);
    }

    /// Its own rectangle, fetched at the start hook (or at the first AlignNow).
    Engine::Ref<Engine::RectTransform> rectTransform;

    /// Aligns to targetPosition now. Throws std::runtime_error when the object has no rectangle
    /// or the alignment is not set up (UIUtils).
    void AlignNow();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Vantu::Toolkit
