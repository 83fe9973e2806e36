#pragma once
// AnalyticsService: where the game reports its progression (a level started, completed or
// failed, with the round's score) and the build it runs. Each run (Engine::Runtime) has its own
// service, reached through Current(); by default a LocalAnalyticsService writing to the run's data
// folder.

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// How far a progression got.
enum class ProgressionStatus { Start, Complete, Fail };

/// "start", "complete" or "fail".
std::string_view ProgressionStatusName(ProgressionStatus status);

/// What became of an ad the game asked for.
enum class AdEventStatus { Requested, Shown, Finished, Skipped, Failed };

/// "requested", "shown", "finished", "skipped" or "failed".
std::string_view AdEventStatusName(AdEventStatus status);

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    /// Reports a progression event without a score (the start of a level).
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    /// Reports a progression event with the round's score.
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression, int score) = 0;
    /// Reports an ad of a placement ("video", "rewardedVideo") requested, shown or ended.
    virtual void AddAdEvent(AdEventStatus status, const std::string& placement) = 0;
    /// Names the build reported with every later event, for all platforms.
    virtual void ConfigureBuild(const std::string& buildName) = 0;

    /// The current run's service, made on first use and kept until the run ends. Throws
    /// std::logic_error when no run exists.
    static AnalyticsService& Current();
    /// Installs service as the current run's; nullptr goes back to a fresh default one. Throws
    /// std::logic_error when no run exists.
    static void SetCurrent(std::unique_ptr<AnalyticsService> service);
};

}  // namespace Engine
