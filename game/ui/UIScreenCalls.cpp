/*
 * Shared helpers that let screens work in incomplete scenes: each lookup that fails ends in a
 * fallback value or a skipped step instead of an exception.
 */
#include "game/ui/UIScreenCalls.h"

#include <string>
#include <utility>

#include "bridge/MetaSorbo.h"
#include "game/app/AppController.h"
#include "game/ui/UIMenu.h"
#include "platform/core/Log.h"
#include "platform/data/RequiredSetting.h"

namespace UIScreenCalls {

AppController* App(UIMenu& screen, const char* operation) {
    if (AppController* app = screen.appController.Get()) return app;
    Engine::Log::Error(Engine::DescribeComponent(screen) + ": appController is not set (" + operation +
                           "): the screen was not set up by a UI root",
                       &screen);
    return nullptr;
}

int64_t RoundScore(const UIMenu& screen, AppController& app) {
    CoreController* core = app.coreGame.Get();
    // A missing round controller gives a null score as well, so both cases end in the same error
    // and 0.
    ScoreController* score = core ? core->scoreController.Get() : nullptr;
    if (score) return score->Score();
    Engine::Log::Error(Engine::DescribeComponent(screen) + ": the round has no score controller", &screen);
    return 0;
}

void CountUpFromZero(Vantu::Toolkit::UI::UIIncrementableCounter* counter, int64_t score) {
    if (!counter) return;
    // Resets the counter first, so a screen shown again does not count on from the previous
    // round's score.
    counter->Init(0);
    counter->SetTargetValue(score);
}

void ShowBanner() {
    if (Vantu::MetaSorbo* sorbo = Vantu::MetaSorbo::Instance().Get()) sorbo->ShowBanner();
}

void ShowInterstitial(const UIMenu& screen, std::function<void()> done) {
    if (Vantu::MetaSorbo* sorbo = Vantu::MetaSorbo::Instance().Get()) {
        sorbo->ShowInterstitial(std::move(done));
        // Leaves here because the facade now holds done; going on would reach the call below with
        // a moved-from function.
        return;
    }
    Engine::Log::Warning(Engine::DescribeComponent(screen) + ": no MetaSorbo in the scene, no interstitial",
                         &screen);
    // Calling an empty std::function would throw, hence the check.
    if (done) done();
}

}  // namespace UIScreenCalls
