/*
 * Turns the round's state into the overlay's model on each Fill call and attaches the callbacks
 * the buttons run. The state machine's current state picks what is offered: a start while warming
 * up, a result and a way out once won or lost. Leave raises a flag that Fill reads, so the way out
 * disappears until the completion lowers it.
 */
#include "RoundPanel.h"

#include <string>

#include "RoundPanelText.h"
#include "bridge/MetaSorbo.h"
#include "game/app/AppController.h"
#include "game/round/CoreController.h"
#include "toolkit/localization/LocalizationManager.h"

namespace Skirmish {

RoundPanel::RoundPanel(CoreController& core, AppController* app) : core_(core), app_(app) {}

void RoundPanel::Fill(Frontend::OverlayModel& model) {
    model.level = core_.CurrentLevelIdx() + 1;
    const auto& teams = core_.TeamsData();
    // Teams are appended, so the model has to come in with an empty list.
    for (size_t i = 0; i < teams.size(); ++i) {
        Frontend::OverlayModel::Team t;
        t.alive = teams[i].aliveCount;
        if (core_.def && i < core_.def->teams.size()) t.color = core_.def->teams[i].uiColor;
        model.teams.push_back(t);
    }
    // The panel's texts in the current locale; a scene without a localization shows English.
    const auto l10n = Vantu::Toolkit::Localization::LocalizationManager::Instance();
    const auto text = [&l10n](const char* key, const char* english) {
        return l10n ? l10n->Localize(key) : std::string(english);
    };
    model.levelText = l10n ? l10n->LocalizeFormat(RoundPanelText::kLevel, model.level) : std::string();
    model.playLabel = text(RoundPanelText::kPlay, "Play");
    model.continueLabel = text(RoundPanelText::kContinue, "Continue");
    AppController* app = app_.Get();
    if (!app) return;
    GameStateType* state = core_.GameStateMachine().CurrentState();
    if (state == &core_.GS_WARMUP) model.go = [app] { app->Go(); };
    if (state == &core_.GS_WON) model.result = text(RoundPanelText::kVictory, "Victory");
    if (state == &core_.GS_GAME_OVER) model.result = text(RoundPanelText::kDefeat, "Defeat");
    // The callback holds a bare pointer to the panel, so it may run only while the hook that owns
    // the panel exists.
    if (!model.result.empty() && !*leaving_) model.leave = [this] { Leave(); };
}

void RoundPanel::Leave() {
    if (*leaving_ || !app_) return;
    *leaving_ = true;
    // Captures the flag and the application reference instead of this, and looks the application
    // up again when the answer arrives.
    auto done = [leaving = leaving_, app = app_] {
        *leaving = false;
        if (AppController* a = app.Get()) a->Quit();
    };
    // A scene without the facade leaves at once, as the facade does when no ad is allowed.
    if (Vantu::MetaSorbo* sorbo = Vantu::MetaSorbo::Instance().Get())
        sorbo->ShowInterstitial(std::move(done));
    else
        done();
}

Frontend::GameHooks MakeRoundPanelHooks(CoreController& core, AppController* app) {
    Frontend::GameHooks hooks;
    hooks.overlay = [panel = std::make_shared<RoundPanel>(core, app)](Frontend::OverlayModel& model) {
        panel->Fill(model);
    };
    return hooks;
}

}  // namespace Skirmish
