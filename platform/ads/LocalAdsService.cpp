/*
 * Plays the part of an advertising network by means of a queue of delayed answers. A request that
 * will be answered puts a closure into due_ through Later; Step, called at each input step, first
 * moves a playing ad on and then runs the closures whose frame and time have come. A full-screen
 * ad passes through StartLoad, Show, Start and Finish, with placements_ holding what is loaded and
 * playing_ the ad under way. The banner keeps separate flags but shares the queue, the fill draws
 * and the overlay, which is made when first needed.
 */
#include "platform/ads/LocalAdsService.h"

#include <algorithm>
#include <exception>

#include "platform/ads/LocalAdsOverlay.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Runtime.h"

namespace Engine {
namespace {

/// One frame: an answer never arrives inside the frame of its request.
constexpr int kAnswerFrames = 1;

}  // namespace

// Members are initialised in the order of their declaration, so settings_ has to be declared
// before random_, which reads the seed from it.
LocalAdsService::LocalAdsService(LocalAdsSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed) {}

LocalAdsService::~LocalAdsService() {
    // The overlay lives in the scene and its onSkip holds this, so the link is cut before the
    // service goes.
    if (LocalAdsOverlay* overlay = overlay_.Get()) overlay->onSkip = nullptr;
    // A service replaced in the middle of an ad would otherwise leave Escape blocked for the game.
    if (playing_)
        if (InputSystem* input = InputSystem::Find()) input->SetKeyBlocked(KeyCode::Escape, false);
}

Runtime& LocalAdsService::Run() const { return Runtime::RequireCurrent("The ads service"); }

void LocalAdsService::Record(AdsCall::Kind kind, std::string name, const std::string& placement,
                             std::string detail) {
    Runtime& run = Run();
    calls_.push_back({kind, run.FrameCount(), run.RealTime(), std::move(name), placement, std::move(detail)});
}

// A closure has to meet two conditions: a later frame than the request's, and a real time of at
// least now plus delay. With a delay of 0, a request in frame 10 is answered in frame 11 at the
// earliest. The order number settles equal times. Closures may hold this, since the queue belongs
// to the service.
void LocalAdsService::Later(double delay, std::function<void()> run) {
    Runtime& runtime = Run();
    due_.push_back(
        {runtime.FrameCount() + kAnswerFrames, runtime.RealTime() + delay, nextOrder_++, std::move(run)});
}

void LocalAdsService::Analytics(AdEventStatus status, const std::string& placementId) {
    // A report that fails must not stop an ad.
    try {
        AnalyticsService::Current().AddAdEvent(status, placementId);
    } catch (const std::exception& e) {
        Log::Error(std::string("Ads: ") + e.what());
    }
}

bool LocalAdsService::DrawFill() {
    // splitmix64: the run's own stream, so fills replay with the seed and leave the engine's
    // global random draw alone.
    uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The upper 53 bits divided by 2 to the 53rd give a draw from 0 up to but not including 1. A
    // fillRate of 0 therefore never fills and 1 always does; at 0.8 a draw of 0.79 fills and 0.8
    // does not.
    const double draw = static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
    return draw < settings_.fillRate;
}

void LocalAdsService::Initialize(const std::string& gameId, bool testMode, bool enablePerPlacementLoad,
                                 std::shared_ptr<IAdsInitializationListener> listener) {
    Record(AdsCall::Kind::Request, "Initialize", {},
           gameId + (testMode ? " test" : "") + (enablePerPlacementLoad ? " per-placement-load" : ""));
    // The ignored call's listener hears nothing. A failed initialisation leaves both flags false,
    // so the game can try again.
    if (initializing_ || initialized_) {
        Log::Warning("Ads: initialised already; the second initialisation is ignored");
        return;
    }
    initializing_ = true;
    perPlacementLoad_ = enablePerPlacementLoad;
    Later(settings_.initLatency, [this, listener = std::move(listener), gameId] {
        initializing_ = false;
        // The configured failure comes first and hides the other causes. Without it, an empty game
        // id is named before an unsupported device, and both are reported as InvalidArgument.
        if (!settings_.supported || settings_.initFails || gameId.empty()) {
            const AdsInitializationError kind =
                settings_.initFails ? settings_.initFailure : AdsInitializationError::InvalidArgument;
            const std::string message = settings_.initFails ? "the network refused to start"
                                        : gameId.empty()    ? "no game id"
                                                            : "not supported on this device";
            Record(AdsCall::Kind::Answer, "InitializationFailed", {},
                   std::string(AdsInitializationErrorName(kind)) + " " + message);
            if (listener) listener->OnInitializationFailed(kind, message);
            return;
        }
        // Set before the listener is told, so that it can already load or show from inside its
        // callback.
        initialized_ = true;
        Record(AdsCall::Kind::Answer, "InitializationComplete", {});
        if (listener) listener->OnInitializationComplete();
    });
}

// Asking can start a load: unless the game loads per placement, a query for an Empty placement
// returns false and begins one, and a later query finds the result.
bool LocalAdsService::IsReady(const std::string& placementId) {
    if (!initialized_) return false;
    // While its banner is loading or loaded, the banner's placement is answered from the banner's
    // flags, so polling it starts no full-screen load.
    if (placementId == bannerPlacement_ && (bannerLoaded_ || bannerLoading_)) return bannerLoaded_;
    Placement& placement = placements_[placementId];
    // StartLoad looks up the same key, which exists by now, so the reference stays valid and sees
    // the change to Loading.
    if (placement.state == LoadState::Empty && !perPlacementLoad_) StartLoad(placementId);
    return placement.state == LoadState::Ready;
}

void LocalAdsService::Load(const std::string& placementId) {
    Record(AdsCall::Kind::Request, "Load", placementId);
    if (!initialized_) {
        Later(0.0, [this, placementId] {
            NotifyError(placementId, "Load before initialisation: " + placementId);
        });
        return;
    }
    // A placement already Loading or Ready keeps its state, and this call brings no further
    // answer.
    if (placements_[placementId].state == LoadState::Empty) StartLoad(placementId);
}

void LocalAdsService::StartLoad(const std::string& placementId) {
    placements_[placementId].state = LoadState::Loading;
    // Drawn at the request, not at the answer, so the sequence of fills follows the order of
    // requests whatever the latency.
    const bool filled = DrawFill();
    Later(settings_.loadLatency, [this, placementId, filled] {
        Placement& placement = placements_[placementId];
        if (placement.state != LoadState::Loading) return;
        if (!filled) {
            placement.state = LoadState::Empty;
            // Show listeners are not told of a missing fill; the Empty state lets a later request
            // try again.
            Record(AdsCall::Kind::Answer, "NoFill", placementId);
            return;
        }
        placement.state = LoadState::Ready;
        Record(AdsCall::Kind::Answer, "Ready", placementId);
        EachShowListener([&](IAdsShowListener& l) { l.OnAdsReady(placementId); });
    });
}

void LocalAdsService::AddShowListener(std::shared_ptr<IAdsShowListener> listener) {
    if (!listener) return;
    for (const auto& held : showListeners_)
        if (held == listener) return;
    showListeners_.push_back(std::move(listener));
}

void LocalAdsService::RemoveShowListener(const IAdsShowListener* listener) {
    std::erase_if(showListeners_, [listener](const auto& held) { return held.get() == listener; });
}

template <class F>
void LocalAdsService::EachShowListener(F&& notify) {
    // A copy: listeners remove themselves (and may add others) from inside their notices.
    const std::vector<std::shared_ptr<IAdsShowListener>> listeners = showListeners_;
    // A listener removed during the round still hears this notice, and the copy's shared ownership
    // keeps it alive until the loop ends.
    for (const auto& listener : listeners) notify(*listener);
}

// As in NotifyFinish, the record and the analytics event come before the listeners, so anything a
// listener requests in reply is recorded after its cause.
void LocalAdsService::NotifyError(const std::string& placementId, const std::string& message) {
    Record(AdsCall::Kind::Answer, "Error", placementId, message);
    Analytics(AdEventStatus::Failed, placementId);
    EachShowListener([&](IAdsShowListener& l) { l.OnAdsError(message); });
}

void LocalAdsService::NotifyFinish(const std::string& placementId, AdsShowResult result) {
    Record(AdsCall::Kind::Answer, "Finish", placementId, std::string(AdsShowResultName(result)));
    const AdEventStatus status = result == AdsShowResult::Finished  ? AdEventStatus::Finished
                                 : result == AdsShowResult::Skipped ? AdEventStatus::Skipped
                                                                    : AdEventStatus::Failed;
    Analytics(status, placementId);
    EachShowListener([&](IAdsShowListener& l) { l.OnAdsFinish(placementId, result); });
}

void LocalAdsService::Show(const std::string& placementId) {
    Record(AdsCall::Kind::Request, "Show", placementId);
    // Reported before the checks, so a refused show counts as Requested and, once its answer is
    // due, as Failed.
    Analytics(AdEventStatus::Requested, placementId);
    std::string problem;
    // The first problem found is the one reported. IsReady stands last as it can start a load; a
    // show refused on the earlier grounds starts none.
    if (!initialized_)
        problem = "not initialised";
    else if (playing_)
        problem = "an ad is playing already";
    else if (!IsReady(placementId))
        problem = "placement " + placementId + " is not ready";
    if (!problem.empty()) {
        Later(0.0, [this, placementId, problem] { NotifyError(placementId, problem); });
        return;
    }
    // The loaded ad is used up: the next one needs a new load.
    placements_[placementId].state = LoadState::Empty;
    // Set now and not in Start, so that a second Show in the same frame is refused. Until Start
    // marks the ad as begun, Step does not count its time and Skip ignores it.
    playing_ = Playing{placementId, Run().RealTime(), false, false};
    Later(0.0, [this, placementId] { Start(placementId); });
}

void LocalAdsService::Start(const std::string& placementId) {
    if (!playing_) return;
    // The ad's length counts from here; the time stored by Show is replaced.
    playing_->started = Run().RealTime();
    playing_->begun = true;
    Record(AdsCall::Kind::Answer, "Start", placementId);
    Analytics(AdEventStatus::Shown, placementId);
    LocalAdsOverlay& overlay = EnsureOverlay();
    overlay.ShowAd(placementId, settings_.canSkip);
    overlay.UpdateAd(settings_.adLength, 0.0);
    // The game no longer sees Escape, while Step still reads it through BlockedKeyDown to skip the
    // ad. Finish or the destructor lifts the block.
    if (InputSystem* input = InputSystem::Find()) input->SetKeyBlocked(KeyCode::Escape, true);
    EachShowListener([&](IAdsShowListener& l) { l.OnAdsStart(placementId); });
    if (settings_.showFailure != LocalAdsSettings::ShowFailure::None) {
        // A playback that breaks off: the ad closes at once with the configured answer.
        playing_->closing = true;
        // Error ends in OnAdsError, the other kind of failure in OnAdsFinish with Failed;
        // listeners get one of the two, not both.
        const bool error = settings_.showFailure == LocalAdsSettings::ShowFailure::Error;
        Later(0.0, [this, placementId, error] {
            Finish(AdsShowResult::Failed);
            if (error)
                NotifyError(placementId, "playback of " + placementId + " failed");
            else
                NotifyFinish(placementId, AdsShowResult::Failed);
        });
    }
}

// Serves both the overlay's control and Escape. The closing flag makes the first close win, so
// repeated presses queue one answer.
void LocalAdsService::Skip() {
    if (!playing_ || !playing_->begun || playing_->closing || !settings_.canSkip) return;
    playing_->closing = true;
    // Copied, because Finish empties playing_ before NotifyFinish needs the name.
    const std::string placement = playing_->placement;
    Later(0.0, [this, placement] {
        Finish(AdsShowResult::Skipped);
        NotifyFinish(placement, AdsShowResult::Skipped);
    });
}

// Callers notify only after this returns: playing_ is empty by then, so a listener that asks for
// another show from its callback is not refused because of the ad just closed. A placement that a
// query during the ad has already set loading again is not loaded twice.
void LocalAdsService::Finish(AdsShowResult /*result*/) {
    const std::string placement = playing_ ? playing_->placement : std::string();
    playing_.reset();
    if (LocalAdsOverlay* overlay = overlay_.Get()) overlay->HideAd();
    if (InputSystem* input = InputSystem::Find()) input->SetKeyBlocked(KeyCode::Escape, false);
    // The network fetches the placement's next ad by itself unless the game loads per placement.
    if (!perPlacementLoad_ && !placement.empty() && placements_[placement].state == LoadState::Empty)
        StartLoad(placement);
}

void LocalAdsService::Step() {
    Runtime& run = Run();
    if (playing_ && playing_->begun && !playing_->closing) {
        // With a length of 5 seconds and 1.5 elapsed, the overlay gets 3.5 seconds and 0.3, and
        // reads "Ad ends in 4". A length of 0 counts as full progress, which avoids dividing by
        // it.
        const double elapsed = run.RealTime() - playing_->started;
        if (LocalAdsOverlay* overlay = overlay_.Get())
            overlay->UpdateAd(settings_.adLength - elapsed,
                              settings_.adLength > 0.0 ? elapsed / settings_.adLength : 1.0);
        InputSystem* input = InputSystem::Find();
        if (input && input->BlockedKeyDown(KeyCode::Escape)) Skip();
        // If Escape and the end of the ad fall into the same step, an allowed skip has already set
        // closing and the ad ends as Skipped. The natural end needs no Later, as this is already
        // an input step.
        if (!playing_->closing && elapsed >= settings_.adLength) {
            playing_->closing = true;
            const std::string placement = playing_->placement;
            Finish(AdsShowResult::Finished);
            NotifyFinish(placement, AdsShowResult::Finished);
        }
    }
    if (due_.empty()) return;
    const int frame = run.FrameCount();
    const double now = run.RealTime();
    // Those due, in the order of their times, then of their requests; what they ask for waits
    // for a later frame.
    std::vector<Due> ready;
    // Taken out of due_ before any of them runs, because a closure can call Later and so add to
    // due_ during the walk.
    for (auto it = due_.begin(); it != due_.end();) {
        if (it->frame <= frame && it->at <= now) {
            ready.push_back(std::move(*it));
            it = due_.erase(it);
        } else {
            ++it;
        }
    }
    // If request 7, due at 2.0, and request 8, due at 1.5, come up in one long frame, 8 runs
    // before 7.
    std::stable_sort(ready.begin(), ready.end(), [](const Due& a, const Due& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    for (Due& due : ready) Runtime::Guarded(nullptr, [&] { due.run(); });
}

// Set from Show on, even before the ad has begun. The pointer leads into playing_, so it must not
// be kept past the ad's end.
const std::string* LocalAdsService::PlayingPlacement() const {
    return playing_ ? &playing_->placement : nullptr;
}

double LocalAdsService::RemainingSeconds() const {
    if (!playing_) return 0.0;
    // Between Show and Start this counts from the request; Start sets it back to the full length.
    return std::max(0.0, settings_.adLength - (Run().RealTime() - playing_->started));
}

void LocalAdsService::SetBannerPosition(AdsBannerPosition position) {
    Record(AdsCall::Kind::Request, "SetBannerPosition", {},
           position == AdsBannerPosition::BottomCenter ? "bottom centre" : "top centre");
    // For a hidden banner this is all that happens, since the overlay's ShowBanner would also make
    // it visible; the next show uses the position.
    bannerPosition_ = position;
    // A banner on the screen moves with it, as the layouts keeping clear of it are told.
    if (LocalAdsOverlay* overlay = overlay_.Get(); overlay && bannerVisible_)
        overlay->ShowBanner(bannerPlacement_, position);
}

void LocalAdsService::LoadBanner(const std::string& placementId, std::function<void()> loaded,
                                 std::function<void(const std::string& message)> failed) {
    Record(AdsCall::Kind::Request, "LoadBanner", placementId);
    // A new load makes ShowBanner do nothing until it is answered, while a banner already on the
    // screen stays there.
    bannerPlacement_ = placementId;
    bannerLoading_ = true;
    bannerLoaded_ = false;
    // A forced failure makes no draw and so takes nothing from the random stream.
    const bool filled = settings_.bannerFailure ? false : DrawFill();
    Later(settings_.loadLatency,
          [this, placementId, filled, loaded = std::move(loaded), failed = std::move(failed)] {
              bannerLoading_ = false;
              // Initialisation is checked when the answer falls due, so a banner requested too
              // early still loads if initialisation has completed by then.
              if (!initialized_ || !filled) {
                  const std::string message =
                      !initialized_ ? "not initialised" : "no banner to show for " + placementId;
                  Record(AdsCall::Kind::Answer, "BannerError", placementId, message);
                  if (failed) failed(message);
                  return;
              }
              bannerLoaded_ = true;
              Record(AdsCall::Kind::Answer, "BannerLoaded", placementId);
              if (loaded) loaded();
          });
}

void LocalAdsService::ShowBanner(const std::string& placementId) {
    Record(AdsCall::Kind::Request, "ShowBanner", placementId);
    // A placement other than the one last passed to LoadBanner is ignored too.
    if (!bannerLoaded_ || placementId != bannerPlacement_) return;
    bannerVisible_ = true;
    EnsureOverlay().ShowBanner(placementId, bannerPosition_);
}

void LocalAdsService::HideBanner() {
    Record(AdsCall::Kind::Request, "HideBanner", bannerPlacement_);
    bannerVisible_ = false;
    if (LocalAdsOverlay* overlay = overlay_.Get()) overlay->HideBanner();
}

AdsBannerPlace LocalAdsService::BannerPlace() const {
    LocalAdsOverlay* overlay = overlay_.Get();
    // The service's flag alone is not enough: the overlay must exist and its banner canvas be
    // active, otherwise the place is reported as hidden with an empty rectangle.
    if (!bannerVisible_ || !overlay || !overlay->BannerVisible()) return {};
    return {true, bannerPosition_, overlay->BannerScreenRect()};
}

LocalAdsOverlay* LocalAdsService::Overlay() const { return overlay_.Get(); }

// Each overlay made here gets its Skip control connected to this service, so showing code should
// come through this method and not call Create itself.
LocalAdsOverlay& LocalAdsService::EnsureOverlay() {
    if (LocalAdsOverlay* overlay = overlay_.Get()) return *overlay;
    LocalAdsOverlay& overlay = LocalAdsOverlay::Create();
    overlay.onSkip = [this] { Skip(); };
    overlay_ = &overlay;
    return overlay;
}

}  // namespace Engine
