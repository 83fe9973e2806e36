/*
 * Fills the lost-round screen each time it is shown. Both of its own calls end in the application
 * root's Quit, Retry by way of an interstitial.
 */
#include "game/ui/UIGameOver.h"

#include "game/app/AppController.h"
#include "game/ui/UIScreenCalls.h"
#include "platform/data/TypeRegistry.h"

void UIGameOver::Methods(Engine::MethodList<UIGameOver>& m) {
    UIMenuBase::Methods(m);
    m("Retry", &UIGameOver::Retry);
    m("Quit", &UIGameOver::Quit);
}

void UIGameOver::Show() {
    UIMenu::Show();
    // Without counters there is nothing to fill, so a missing application root is not logged.
    if (!scoreCounter && !levelCounter) return;
    AppController* app = UIScreenCalls::App(*this, "Show");
    if (!app) return;
    UIScreenCalls::CountUpFromZero(scoreCounter.Get(), UIScreenCalls::RoundScore(*this, *app));
    // A lost level keeps its index.
    if (auto* counter = levelCounter.Get()) counter->Init(app->GetPlayerLevel() + 1);
}

void UIGameOver::Retry() { UIScreenCalls::QuitAfterInterstitial(*this); }

void UIGameOver::Quit() {
    if (AppController* app = UIScreenCalls::App(*this, "Quit")) app->Quit();
}
