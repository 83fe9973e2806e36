#pragma once
// UIFakeVideoAd: a placeholder video ad on a full-screen UI panel, for trying ad flows without an
// ads service. Show activates the panel; on each frame the gauge fills with the share of duration
// gone by on the real-time clock (so a near-zero time scale does not hold it up) and the finish
// button shows once the whole duration has gone by. The panel's buttons call Finish (answers
// Finished) and Skip (answers Skipped, only with canSkip); both close the panel.
//
// Each request is answered once: the callback is dropped as it is answered, and a Show while a
// request is still open answers that one with Failed before taking the new one.

#include "platform/core/Ref.h"
#include "platform/data/Limits.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "toolkit/ads/AdResult.h"

namespace Engine {
template <class T>
class MethodList;
}

namespace Vantu::Toolkit::Ads {

class UIFakeVideoAd : public Engine::Behaviour {
public:
    // Settings
    /// Length of the fake video, seconds of real time [0, 3600].
    float duration = 0.0f;
    /// Whether the skip button works.
    bool canSkip = false;
    /// Its fill shows the progress; optional.
    Engine::Ref<Engine::Image> gaugeImage;
    /// Shown once the video has run its length.
    Engine::Ref<Engine::SceneObject> finishButton;

    template <class V>
    static void Fields(V& v) {
        v("duration", &UIFakeVideoAd::duration, Engine::Limits{0, 3600});
        v("canSkip", &UIFakeVideoAd::canSkip);
        v("gaugeImage", &UIFakeVideoAd::gaugeImage);
        v("finishButton", &UIFakeVideoAd::finishButton);
    }
    /// Finish and Skip, for the panel's buttons.
    static void Methods(Engine::MethodList<UIFakeVideoAd>& m);

    // Run time
    /// The open request's answer; empty once answered.
    AdCallback callback;
    /// Real-time clock when shown.
    float startTime = 0.0f;

    void Show(AdCallback onDone);
    void Finish();
    void Skip();

protected:
    void Update() override;

private:
    /// Answers the open request (if any) with result and forgets it.
    void Answer(AdResult result);
    /// Answers with result and deactivates the panel.
    void Close(AdResult result);

    int shows_ = 0;
};

}  // namespace Vantu::Toolkit::Ads
