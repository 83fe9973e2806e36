#pragma once
// UIVictory: the screen after a won round. It shows the round's score counting up from 0, the
// number of the level just won (the saved index, which the application root has advanced by the
// time this shows) and the new-best badge when the score reached the saved best (which the
// application root has recorded by then: so a score equal to the old best shows it too).
// Continue asks the facade for an interstitial and leaves the round when it is over (at once
// when none is shown). Every widget is optional.

#include "game/ui/UIMenu.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneObject.h"
#include "toolkit/ui/UIIncrementableCounter.h"

class UIVictory : public UIMenu {
public:
    // Settings
    Engine::Ref<Vantu::Toolkit::UI::UIIncrementableCounter> scoreCounter;
    Engine::Ref<Vantu::Toolkit::UI::UIIncrementableCounter> levelCounter;
    /// The new-best badge.
    Engine::Ref<Engine::SceneObject> best;

    template <class V>
    static void Fields(V& v) {
        UIMenuBase::Fields(v);
        v("scoreCounter", &UIVictory::scoreCounter);
        v("levelCounter", &UIVictory::levelCounter);
        v("best", &UIVictory::best);
    }
    /// The menu calls, then Continue and Quit.
    static void Methods(Engine::MethodList<UIVictory>& m);

    void Show() override;
    /// An interstitial, then Quit.
    void Continue();
    /// Leaves the round (the main menu shows), then hides this screen.
    void Quit();
};
