#pragma once
// LocalAdsService: the desktop's substitute for the advertising network. From the game's side it
// behaves like one: every answer comes on the main thread at the input step of a later frame
// (never inside the request), and every wait runs on the run's real-time clock, so an ad ends
// even while the game's time scale nearly stops play.
//
// - Initialize answers after initLatency with completion, or with the configured failure.
// - Placements load once the network is initialised: without per-placement load a placement starts loading
// the first time it is asked about (IsReady, Show) and again
//   after each show; with it, only Load starts one. A load finds an ad with the chance fillRate
//   (drawn from the run's seeded generator) after loadLatency; a load that found nothing leaves
//   the placement empty until the next load.
// - Show of a ready placement: the start notice the next frame, a full-screen ad over everything
//   (LocalAdsOverlay: countdown, Skip control when canSkip, the back key and touches swallowed),
//   then after adLength the finish notice with Finished, or Skipped when Skip (or the back key)
//   closed it first. A show that cannot play gives the error notice instead. The show listeners
//   are those registered when the notice is delivered.
// - The banner loads after loadLatency (or fails with bannerFailure) and shows as a strip at the
//   bottom (or the top) of the screen; BannerPlace() says where it is, a set position moves a
//   banner on the screen at once.
// Every request and every answer is recorded (Calls()), and the ad requests and their ends are
// reported to the run's analytics service (requested, shown, finished, skipped, failed).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdsService.h"
#include "platform/ads/LocalAdsSettings.h"
#include "platform/core/Ref.h"
#include "platform/services/AnalyticsService.h"

namespace Engine {

class LocalAdsOverlay;
class Runtime;

/// One request the service received or one answer it gave.
struct AdsCall {
    enum class Kind { Request, Answer };
    Kind kind = Kind::Request;
    /// The frame and real time it happened at.
    int frame = 0;
    double realTime = 0.0;
    /// The operation or notice: "Initialize", "Load", "Show", "LoadBanner", "ShowBanner",
    /// "HideBanner", "SetBannerPosition"; "InitializationComplete", "InitializationFailed",
    /// "Ready", "Start", "Finish", "Error", "BannerLoaded", "BannerError".
    std::string name;
    std::string placement;
    /// The result, error kind or message, when there is one.
    std::string detail;
};

class LocalAdsService : public AdsService {
public:
    explicit LocalAdsService(LocalAdsSettings settings = {});
    ~LocalAdsService() override;

    [[nodiscard]] bool IsSupported() const override { return settings_.supported; }
    void Initialize(const std::string& gameId, bool testMode, bool enablePerPlacementLoad,
                    std::shared_ptr<IAdsInitializationListener> listener) override;
    [[nodiscard]] bool IsInitialized() const override { return initialized_; }
    [[nodiscard]] bool IsReady(const std::string& placementId) override;
    void Load(const std::string& placementId) override;
    void AddShowListener(std::shared_ptr<IAdsShowListener> listener) override;
    void RemoveShowListener(const IAdsShowListener* listener) override;
    void Show(const std::string& placementId) override;
    void SetBannerPosition(AdsBannerPosition position) override;
    void LoadBanner(const std::string& placementId, std::function<void()> loaded,
                    std::function<void(const std::string& message)> failed) override;
    void ShowBanner(const std::string& placementId) override;
    void HideBanner() override;
    AdsBannerPlace BannerPlace() const override;

    /// Delivers what is due and moves the ad on; the run's input step calls it every frame.
    void Step();
    /// Closes the ad playing now as the Skip control does (nothing when it cannot be skipped).
    void Skip();

    // What a test or the program reads -----------------------------------------------------------
    const std::vector<AdsCall>& Calls() const { return calls_; }
    const LocalAdsSettings& Settings() const { return settings_; }
    /// The live settings; changes apply to what is asked next.
    LocalAdsSettings& MutableSettings() { return settings_; }
    /// The placement playing now, if any.
    [[nodiscard]] const std::string* PlayingPlacement() const;
    /// Real seconds left of the ad playing now (0 when none).
    double RemainingSeconds() const;
    [[nodiscard]] bool BannerVisible() const { return bannerVisible_; }
    AdsBannerPosition BannerPosition() const { return bannerPosition_; }
    /// The overlay's objects once something was shown, else nullptr.
    LocalAdsOverlay* Overlay() const;
    int ShowListenerCount() const { return static_cast<int>(showListeners_.size()); }

private:
    enum class LoadState { Empty, Loading, Ready };
    struct Placement {
        LoadState state = LoadState::Empty;
    };
    struct Due {
        int frame = 0;       // the earliest frame it may run in
        double at = 0.0;     // the real time it may run at
        uint64_t order = 0;  // requests' order among those due together
        std::function<void()> run;
    };
    struct Playing {
        std::string placement;
        double started = 0.0;
        bool begun = false;  // the start notice went out: the ad is on the screen
        bool closing = false;
    };

    Runtime& Run() const;
    void Record(AdsCall::Kind kind, std::string name, const std::string& placement, std::string detail = {});
    void Later(double delay, std::function<void()> run);
    void StartLoad(const std::string& placementId);
    bool DrawFill();
    void Start(const std::string& placementId);
    void Finish(AdsShowResult result);
    void NotifyError(const std::string& placementId, const std::string& message);
    void NotifyFinish(const std::string& placementId, AdsShowResult result);
    template <class F>
    void EachShowListener(F&& notify);
    LocalAdsOverlay& EnsureOverlay();
    void Analytics(AdEventStatus status, const std::string& placementId);

    LocalAdsSettings settings_;
    uint64_t random_ = 0;
    bool initializing_ = false;
    bool initialized_ = false;
    bool perPlacementLoad_ = false;
    std::map<std::string, Placement> placements_;
    std::vector<std::shared_ptr<IAdsShowListener>> showListeners_;
    std::vector<Due> due_;
    uint64_t nextOrder_ = 0;
    std::optional<Playing> playing_;
    std::string bannerPlacement_;
    bool bannerLoading_ = false;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    AdsBannerPosition bannerPosition_ = AdsBannerPosition::BottomCenter;
    Ref<LocalAdsOverlay> overlay_;
    std::vector<AdsCall> calls_;
};

}  // namespace Engine
