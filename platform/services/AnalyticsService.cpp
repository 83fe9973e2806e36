/*
 * Keeps the analytics service of the current run in a slot of that run, and turns the two status
 * enums into lower-case words. The slot starts empty: Current() puts a LocalAnalyticsService there
 * when it finds nothing, and SetCurrent() replaces whatever is held.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/scene/Runtime.h"
#include "platform/services/LocalAnalyticsService.h"

namespace Engine {
namespace {

struct ServiceSlot : RunService {
    std::unique_ptr<AnalyticsService> service;
};

std::unique_ptr<AnalyticsService>& CurrentService() {
    return Runtime::RequireCurrent("The analytics service").Slot<ServiceSlot>().service;
}

}  // namespace

std::string_view ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "unknown";
}

std::string_view AdEventStatusName(AdEventStatus status) {
    switch (status) {
        case AdEventStatus::Requested:
            return "requested";
        case AdEventStatus::Shown:
            return "shown";
        case AdEventStatus::Finished:
            return "finished";
        case AdEventStatus::Skipped:
            return "skipped";
        case AdEventStatus::Failed:
            return "failed";
    }
    return "unknown";
}

AnalyticsService& AnalyticsService::Current() {
    auto& service = CurrentService();
    if (!service) service = std::make_unique<LocalAnalyticsService>();
    return *service;
}

// The service held before is destroyed here, so a reference taken earlier from Current() must not
// be used afterwards.
void AnalyticsService::SetCurrent(std::unique_ptr<AnalyticsService> service) {
    CurrentService() = std::move(service);
}

}  // namespace Engine
