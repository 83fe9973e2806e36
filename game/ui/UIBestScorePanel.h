#pragma once
// UIBestScorePanel: a counter placed at a world position with a fixed score (under a screen-space
// canvas, world space is screen pixels). Nothing in the game uses it yet.

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "toolkit/ui/UIIncrementableCounter.h"

class UIBestScorePanel : public Engine::Behaviour {
public:
    Engine::Ref<Vantu::Toolkit::UI::UIIncrementableCounter> scoreCounter;

    template <class V>
    static void Fields(V& v) {
        v("scoreCounter", &UIBestScorePanel::scoreCounter);
    }

    /// Moves the panel to worldPosition and shows score at once. Throws std::runtime_error when
    /// scoreCounter is not set.
    void Setup(Engine::Vector3 worldPosition, int score);
};
