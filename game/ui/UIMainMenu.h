#pragma once
// UIMainMenu: the screen between rounds. Each show writes the version, the best score and the
// number of the level to play (saved index + 1) at once, without counting, then asks the
// publisher facade for its banner, last. Its switches are set from the saved settings once, at
// set-up (a switch that changes raises its notice, so a switch bound to ToggleVibrate or
// ToggleAudio writes the same value back); afterwards they only write. Every widget is optional.

#include "game/ui/UIMenu.h"
#include "platform/core/Ref.h"
#include "platform/ui/Toggle.h"
#include "toolkit/ui/TextWrapper.h"
#include "toolkit/ui/UIIncrementableCounter.h"

class UIMainMenu : public UIMenu {
public:
    // Settings
    Engine::Ref<TextWrapper> version;
    Engine::Ref<Vantu::Toolkit::UI::UIIncrementableCounter> level;
    Engine::Ref<Vantu::Toolkit::UI::UIIncrementableCounter> bestScore;
    Engine::Ref<Engine::Toggle> vibrationToggle;
    Engine::Ref<Engine::Toggle> soundsToggle;

    template <class V>
    static void Fields(V& v) {
        UIMenuBase::Fields(v);
        v("version", &UIMainMenu::version);
        v("level", &UIMainMenu::level);
        v("bestScore", &UIMainMenu::bestScore);
        v("vibrationToggle", &UIMainMenu::vibrationToggle);
        v("soundsToggle", &UIMainMenu::soundsToggle);
    }
    /// The menu calls, then StartGame, ChangeCharacter (the step), ToggleVibrate and ToggleAudio
    /// (the toggle's new state).
    static void Methods(Engine::MethodList<UIMainMenu>& m);

    /// The switches take the saved settings.
    void OnSetup() override;
    /// The menu's show, the texts and counters, then the banner request.
    void Show() override;
    /// The menu's hide, nothing more.
    void Hide() override;

    /// Starts the warmed-up round.
    void StartGame();
    /// Steps the player's character choice by dir places (wrapping).
    void ChangeCharacter(int dir);
    void ToggleVibrate(bool on);
    void ToggleAudio(bool on);
};
