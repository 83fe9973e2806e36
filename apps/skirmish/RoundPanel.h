#pragma once
// RoundPanel: what play's round panel shows of the round and what its two buttons do, in the
// locale the game chose. Play starts the warmed-up round. Continue leaves the round's result as
// the result screens do: it asks the publisher facade (MetaSorbo) for an interstitial with the
// application's Quit as its completion, so the next round warms up after the ad, or at once when
// none is shown. From that press until the completion the panel offers no Continue, and a press
// that was already queued leaves nothing more (one interstitial, one Quit).

#include <memory>

#include "frontend/GameWindow.h"
#include "frontend/Overlay.h"
#include "platform/core/Ref.h"

class AppController;
class CoreController;

namespace Skirmish {

class RoundPanel {
public:
    /// Without an application only the level and the teams are shown.
    RoundPanel(CoreController& core, AppController* app);

    /// This frame's model.
    void Fill(Frontend::OverlayModel& model);
    /// What Continue does.
    void Leave();
    /// True from a Continue until the interstitial's completion.
    [[nodiscard]] bool IsLeaving() const { return *leaving_; }

private:
    CoreController& core_;
    Engine::Ref<AppController> app_;
    // Shared with the completion, which may come after the panel is gone.
    std::shared_ptr<bool> leaving_ = std::make_shared<bool>(false);
};

/// The window's hooks over a panel of their own.
Frontend::GameHooks MakeRoundPanelHooks(CoreController& core, AppController* app);

}  // namespace Skirmish
