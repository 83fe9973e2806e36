#pragma once
// What the main menu and the two result screens ask of the rest of the game: the application
// root a screen was set up with, the round's score, a score counted up from 0, and the publisher
// facade's banner and interstitial.
//
// A scene without a facade shows no ads: the banner request does nothing, and an interstitial
// request runs its completion at once with a warning, so that a result screen still moves on.

#include <cstdint>
#include <functional>

#include "platform/core/Ref.h"
#include "toolkit/ui/UIIncrementableCounter.h"

class AppController;
class UIMenu;

namespace UIScreenCalls {

/// The screen's application root, or nullptr after logging that operation went without it (the
/// screen was not set up by a UI root).
AppController* App(UIMenu& screen, const char* operation);
/// The round's score: the application root's round controller's score controller, 0 (after
/// logging the error) when either is missing.
int64_t RoundScore(const UIMenu& screen, AppController& app);
/// Shows 0 and counts to score with the counter's own delay and duration (nothing when unset).
void CountUpFromZero(Vantu::Toolkit::UI::UIIncrementableCounter* counter, int64_t score);
/// Asks the facade to show its banner.
void ShowBanner();
/// Asks the facade for an interstitial; done runs once, when it is over or refused.
void ShowInterstitial(const UIMenu& screen, std::function<void()> done);

/// An interstitial, then screen.Quit() (skipped when the screen is gone by then).
template <class Screen>
void QuitAfterInterstitial(Screen& screen) {
    ShowInterstitial(screen, [self = Engine::Ref<Screen>(&screen)] {
        if (Screen* s = self.Get()) s->Quit();
    });
}

}  // namespace UIScreenCalls
