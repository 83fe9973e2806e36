#include "toolkit/ads/UIFakeVideoAd.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Time.h"

namespace Vantu::Toolkit::Ads {

void UIFakeVideoAd::Methods(Engine::MethodList<UIFakeVideoAd>& m) {
    m("Finish", &UIFakeVideoAd::Finish);
    m("Skip", &UIFakeVideoAd::Skip);
}

void UIFakeVideoAd::Show(AdCallback onDone) {
    // A screen shown again before its video ended would otherwise drop the first request unanswered.
    const Engine::Ref<UIFakeVideoAd> self(this);
    Answer(AdResult::Failed);
    if (!self) {  // that answer destroyed the screen: the new request has nowhere to play
        if (onDone) onDone(AdResult::Failed);
        return;
    }
    ++shows_;
    GetSceneObject().SetActive(true);
    callback = std::move(onDone);
    startTime = Engine::Time::RealTime();
    if (gaugeImage) gaugeImage->fillAmount = 0.0f;
}

void UIFakeVideoAd::Update() {
    // A zero duration is over at once (and must not divide by zero into the gauge).
    const float progress = duration > 0.0f ? (Engine::Time::RealTime() - startTime) / duration : 1.0f;
    if (gaugeImage) gaugeImage->fillAmount = progress;
    if (finishButton) finishButton->SetActive(progress >= 1.0f);
}

void UIFakeVideoAd::Finish() { Close(AdResult::Finished); }

void UIFakeVideoAd::Skip() {
    if (canSkip) Close(AdResult::Skipped);
}

void UIFakeVideoAd::Close(AdResult result) {
    const Engine::Ref<UIFakeVideoAd> self(this);
    const int shown = shows_;
    Answer(result);
    // A callback that showed this screen again keeps it open for its new request; one that
    // destroyed it leaves nothing to close.
    if (self && shows_ == shown) GetSceneObject().SetActive(false);
}

void UIFakeVideoAd::Answer(AdResult result) {
    // Taken out before the call, so that a callback which shows an ad again starts a new request.
    AdCallback pending = std::move(callback);
    callback = nullptr;
    if (pending) pending(result);
}

}  // namespace Vantu::Toolkit::Ads
