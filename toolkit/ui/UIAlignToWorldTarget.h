#pragma once
// UIAlignToWorldTarget: keeps a UI element over a world object (UIUtils::AlignToWorldObject): at
// its start hook when target is set, and every frame tick after while keepAligned is set and
// target is. Without a target it stays where it is.

#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Vantu::Toolkit {

class UIAlignToWorldTarget : public Engine::Behaviour {
public:
    /// The object to follow; optional.
    Engine::Ref<Engine::Transform> target;
    bool keepAligned = false;

    template <class V>
    static void Fields(V& v) {
        v("target", &UIAlignToWorldTarget::target);
        v("keepAligned", &UIAlignToWorldTarget::keepAligned);
    }

    /// Its own rectangle, fetched at the start hook.
    Engine::Ref<Engine::RectTransform> rectTransform;

protected:
    /// Throws std::runtime_error when the object has no rectangle or the alignment is not set up.
    void Start() override;
    void Update() override;

private:
    Engine::RectTransform& Rect();
};

}  // namespace Vantu::Toolkit
