#pragma once
// LocalAnalyticsService: the stand-in for the analytics SDK. Every call is kept in memory, logged
// as information and appended as one JSON line to "analytics.jsonl" in the data folder:
//   {"event":"build","build":"0.1"}
//   {"event":"progression","status":"start","progression":"game","build":"0.1"}
//   {"event":"progression","status":"complete","progression":"level_3","score":340,"build":"0.1"}
//   {"event":"ad","status":"shown","placement":"rewardedVideo","build":"0.1"}
// ("build" is left out until a build was named). A line that cannot be written is logged as an
// error; the event is still kept in memory.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace Engine {

/// One call the service received.
struct AnalyticsEvent {
    /// "progression", "ad" or "build".
    std::string event;
    ProgressionStatus status = ProgressionStatus::Start;
    /// The progression's name ("game", "level_3"); empty for a build event.
    std::string progression;
    std::optional<int> score;
    /// The build named at the time (for a build event, the new name).
    std::string build;
    /// For an ad event: what became of the ad, and its placement.
    AdEventStatus adStatus = AdEventStatus::Requested;
    std::string placement;

    /// The JSON line written for it (without the line break).
    std::string ToJsonLine() const;
};

/// What the substitute does with what it receives.
struct LocalAnalyticsSettings {
    /// File name in the data folder.
    std::string fileName = "analytics.jsonl";
    /// A fixed folder instead of the data folder (empty: DataFolder::Get() at each event).
    std::filesystem::path folder;
    /// False keeps the events in memory only.
    bool writeFile = true;
};

class LocalAnalyticsService : public AnalyticsService {
public:
    explicit LocalAnalyticsService(LocalAnalyticsSettings settings = {}) : settings_(std::move(settings)) {}

    void AddProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression, int score) override;
    void AddAdEvent(AdEventStatus status, const std::string& placement) override;
    void ConfigureBuild(const std::string& buildName) override;

    /// Every call received, in order.
    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    /// The build named last; empty before any.
    const std::string& Build() const { return build_; }
    /// The file lines go to now.
    std::filesystem::path Path() const;
    /// The live settings; changes apply to the next event.
    LocalAnalyticsSettings& Settings() { return settings_; }

private:
    void Record(AnalyticsEvent event, const std::string& logText);

    LocalAnalyticsSettings settings_;
    std::vector<AnalyticsEvent> events_;
    std::string build_;
};

}  // namespace Engine
