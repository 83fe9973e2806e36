#pragma once
// UIDisplayOnTouch: a hand drawn at the pointer while its button is held, for screen recordings.
// Only when the game definition's showHumanHand is set; otherwise (and without a definition) the
// hand stays hidden. The hand's animator shows it through its bool "IsVisible".

#include "game/round/CoreDef.h"
#include "platform/animation/Animator.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"

class UIDisplayOnTouch : public Engine::Behaviour {
public:
    // Settings
    Engine::Ref<::CoreDef> CoreDef;
    /// On the hand image; moved to the pointer.
    Engine::Ref<Engine::Animator> humanHandAnim;

    template <class V>
    static void Fields(V& v) {
        v("CoreDef", &UIDisplayOnTouch::CoreDef);
        v("humanHandAnim", &UIDisplayOnTouch::humanHandAnim);
    }

    // Runtime
    /// What "IsVisible" was last set to.
    bool isShown = false;

protected:
    void Start() override;
    void Update() override;

private:
    void SetVisible(bool visible);
};
