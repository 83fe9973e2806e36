#include "game/ui/UIVictory.h"

#include "game/app/AppController.h"
#include "game/ui/UIScreenCalls.h"
#include "platform/data/TypeRegistry.h"

void UIVictory::Methods(Engine::MethodList<UIVictory>& m) {
    UIMenuBase::Methods(m);
    m("Continue", &UIVictory::Continue);
    m("Quit", &UIVictory::Quit);
}

void UIVictory::Show() {
    UIMenu::Show();
    if (!scoreCounter && !levelCounter && !best) return;
    AppController* app = UIScreenCalls::App(*this, "Show");
    if (!app) return;
    const int64_t score = UIScreenCalls::RoundScore(*this, *app);
    UIScreenCalls::CountUpFromZero(scoreCounter.Get(), score);
    // Already advanced past the level won: its index + 1.
    if (auto* counter = levelCounter.Get()) counter->Init(app->GetPlayerLevel());
    // The best is recorded before this shows: reaching it means a new best (or the old one equalled).
    if (Engine::SceneObject* badge = best.Get()) badge->SetActive(score >= app->GetBestScore());
}

void UIVictory::Continue() { UIScreenCalls::QuitAfterInterstitial(*this); }

void UIVictory::Quit() {
    if (AppController* app = UIScreenCalls::App(*this, "Quit")) app->Quit();
    Hide();
}
