#pragma once
// AdsService: the advertising network as the game's ad provider uses it. Each run
// (Engine::Runtime) has its own service, reached through Current(); by default a LocalAdsService,
// the desktop's substitute (LocalAdsService.h), which behaves like a network from the game's side.
//
// Every answer arrives later on the main thread, at a frame's input step, never inside the
// request that caused it: initialisation reports completion or a failure, a show reports to every
// registered show listener, a banner load reports to its own callbacks.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Rect.h"

namespace Engine {

/// Why initialisation failed.
enum class AdsInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
/// The kind's name: "UNKNOWN", "INTERNAL_ERROR", "INVALID_ARGUMENT" or "AD_BLOCKER_DETECTED".
std::string_view AdsInitializationErrorName(AdsInitializationError error);

/// How a shown ad ended.
enum class AdsShowResult { Finished, Skipped, Failed };
/// "finished", "skipped" or "failed".
std::string_view AdsShowResultName(AdsShowResult result);

/// Where the banner sits.
enum class AdsBannerPosition { BottomCenter, TopCenter };

/// Where the banner is on the screen now, for layouts that keep clear of it.
struct AdsBannerPlace {
    bool visible = false;
    AdsBannerPosition position = AdsBannerPosition::BottomCenter;
    /// Screen pixels, origin at the bottom left as touches are; empty while hidden.
    Rect screenRect;
};

/// Told how initialisation ended: exactly one of the two, once.
class IAdsInitializationListener {
public:
    virtual ~IAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdsInitializationError error, const std::string& message) = 0;
};

/// Told what becomes of the shows: every registered listener hears of every show.
class IAdsShowListener {
public:
    virtual ~IAdsShowListener() = default;
    /// The show could not go on (not initialised, not ready, a playback error).
    virtual void OnAdsError(const std::string& message) = 0;
    /// The ad was closed.
    virtual void OnAdsFinish(const std::string& placementId, AdsShowResult result) = 0;
    /// The ad began to play.
    virtual void OnAdsStart(const std::string& placementId) = 0;
    /// An ad of the placement has loaded and can be shown.
    virtual void OnAdsReady(const std::string& placementId) = 0;
};

class AdsService {
public:
    virtual ~AdsService() = default;

    /// Whether the network runs on this device.
    [[nodiscard]] virtual bool IsSupported() const = 0;
    /// Starts initialisation; the listener (kept until it answered) later hears of its end.
    virtual void Initialize(const std::string& gameId, bool testMode, bool enablePerPlacementLoad,
                            std::shared_ptr<IAdsInitializationListener> listener) = 0;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    /// True when an ad of the placement is loaded and can be shown now.
    [[nodiscard]] virtual bool IsReady(const std::string& placementId) = 0;
    /// Loads an ad of the placement (with per-placement load; otherwise the network loads itself).
    virtual void Load(const std::string& placementId) = 0;
    /// Registers a listener (kept until removed); adding one twice keeps one.
    virtual void AddShowListener(std::shared_ptr<IAdsShowListener> listener) = 0;
    /// Unregisters a listener; allowed from inside its own callback.
    virtual void RemoveShowListener(const IAdsShowListener* listener) = 0;
    /// Plays an ad of the placement; the show listeners hear how it went.
    virtual void Show(const std::string& placementId) = 0;

    virtual void SetBannerPosition(AdsBannerPosition position) = 0;
    /// Loads the banner of the placement; exactly one of the two callbacks later runs.
    virtual void LoadBanner(const std::string& placementId, std::function<void()> loaded,
                            std::function<void(const std::string& message)> failed) = 0;
    /// Shows the loaded banner (nothing when none is loaded).
    virtual void ShowBanner(const std::string& placementId) = 0;
    /// Hides the banner without forgetting it: a later show brings it back without a load.
    virtual void HideBanner() = 0;
    /// Where the banner is as of now: a show or hide is seen at once, in the frame it happens.
    virtual AdsBannerPlace BannerPlace() const = 0;

    /// The current run's service, made on first use and kept until the run ends. Throws
    /// std::logic_error when no run exists.
    static AdsService& Current();
    /// Installs service as the current run's; nullptr goes back to a fresh default one. Throws
    /// std::logic_error when no run exists.
    static void SetCurrent(std::unique_ptr<AdsService> service);
};

}  // namespace Engine
