#pragma once
// UISection: one marker of the level progress bar. Its animator's bools "Current" and
// "Complete" show its state; a marker that carries a level number shows it in levelTxt inside
// levelCont (the others leave levelCont as their template has it).

#include <cstdint>

#include "platform/animation/Animator.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"
#include "toolkit/ui/TextWrapper.h"

class UISection : public Engine::Behaviour {
public:
    /// Animator with the bool parameters "Current" and "Complete".
    Engine::Ref<Engine::Animator> anim;
    Engine::Ref<TextWrapper> levelTxt;
    /// The object around the level number.
    Engine::Ref<Engine::SceneObject> levelCont;

    template <class V>
    static void Fields(V& v) {
        v("anim", &UISection::anim);
        v("levelTxt", &UISection::levelTxt);
        v("levelCont", &UISection::levelCont);
    }

    /// Shows levelCont with level written in decimal.
    void SetLevel(int64_t level);
    /// Sets the animator's "Current" and "Complete".
    void Refresh(bool current, bool complete);
    void Setup() {}
};
