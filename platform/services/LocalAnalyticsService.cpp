/*
 * Turns each reported call into an AnalyticsEvent and a log text, which Record logs, appends to
 * the file as JSON when writing is on, and keeps in memory. The build name is copied into each
 * event as it is made, so a later ConfigureBuild does not change events already recorded.
 */
#include "platform/services/LocalAnalyticsService.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileStorage.h"

namespace Engine {

// The keys come out in the order they are set here, because ordered_json keeps insertion order.
// Line breaks inside a name are escaped by the dump, so one event stays on one line.
std::string AnalyticsEvent::ToJsonLine() const {
    nlohmann::ordered_json line;
    line["event"] = event;
    if (event == "progression") {
        line["status"] = std::string(ProgressionStatusName(status));
        line["progression"] = progression;
        // Tests whether a score was given, not its value: a score of 0 is still written.
        if (score) line["score"] = *score;
    } else if (event == "ad") {
        line["status"] = std::string(AdEventStatusName(adStatus));
        line["placement"] = placement;
    }
    if (!build.empty()) line["build"] = build;
    // Replace rather than throw on a name that is not UTF-8: a report must not stop the game.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::filesystem::path LocalAnalyticsService::Path() const {
    // Worked out anew on each call, so a changed setting or data folder takes effect with the next
    // event.
    return (settings_.folder.empty() ? DataFolder::Get() : settings_.folder) / settings_.fileName;
}

void LocalAnalyticsService::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
    // The values follow the declaration order of AnalyticsEvent; the last two are the ad status
    // and placement, which a progression event leaves at their defaults.
    AnalyticsEvent event{"progression", status, progression, std::nullopt, build_, {}, {}};
    Record(std::move(event),
           "Analytics: progression " + std::string(ProgressionStatusName(status)) + " " + progression);
}

void LocalAnalyticsService::AddProgressionEvent(ProgressionStatus status, const std::string& progression,
                                                int score) {
    AnalyticsEvent event{"progression", status, progression, score, build_, {}, {}};
    Record(std::move(event), "Analytics: progression " + std::string(ProgressionStatusName(status)) + " " +
                                 progression + " score " + std::to_string(score));
}

void LocalAnalyticsService::AddAdEvent(AdEventStatus status, const std::string& placement) {
    AnalyticsEvent event;
    event.event = "ad";
    event.adStatus = status;
    event.placement = placement;
    event.build = build_;
    Record(std::move(event), "Analytics: ad " + std::string(AdEventStatusName(status)) + " " + placement);
}

void LocalAnalyticsService::ConfigureBuild(const std::string& buildName) {
    build_ = buildName;
    AnalyticsEvent event;
    event.event = "build";
    event.build = buildName;
    Record(std::move(event), "Analytics: build " + buildName);
}

void LocalAnalyticsService::Record(AnalyticsEvent event, const std::string& logText) {
    Log::Info(logText);
    if (settings_.writeFile) {
        // Only the file write is guarded: a full disk or missing folder costs the line, not the
        // event.
        try {
            FileStorage::AppendText(Path(), event.ToJsonLine() + "\n");
        } catch (const std::exception& e) {
            Log::Error(std::string("Analytics: ") + e.what());
        }
    }
    // Must come after the JSON line is built, since the move empties the event.
    events_.push_back(std::move(event));
}

}  // namespace Engine
