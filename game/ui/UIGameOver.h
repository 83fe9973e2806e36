#pragma once
// UIGameOver: the screen after a lost round. It shows the round's score counting up from 0 and
// the number of the level lost (saved index + 1: a lost level keeps its index). Retry asks the
// facade for an interstitial and then leaves the round, at once when none is shown: the main
// menu comes back over the same level warmed up; nothing starts by itself. Every widget is
// optional.

#include "game/ui/UIMenu.h"
#include "platform/core/Ref.h"
#include "toolkit/ui/UIIncrementableCounter.h"

class UIGameOver : public UIMenu {
public:
    // Settings
    Engine::Ref<Vantu::Toolkit::UI::UIIncrementableCounter> scoreCounter;
    Engine::Ref<Vantu::Toolkit::UI::UIIncrementableCounter> levelCounter;

    template <class V>
    static void Fields(V& v) {
        UIMenuBase::Fields(v);
        v("scoreCounter", &UIGameOver::scoreCounter);
        v("levelCounter", &UIGameOver::levelCounter);
    }
    /// The menu calls, then Retry and Quit.
    static void Methods(Engine::MethodList<UIGameOver>& m);

    void Show() override;
    /// An interstitial, then Quit.
    void Retry();
    /// Leaves the round (the main menu shows).
    void Quit();
};
