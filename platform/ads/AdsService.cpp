/*
 * Keeps one ads service in a slot of the current run and hands it out. Reaching for the service
 * also asks the run for a system whose input step moves a LocalAdsService on, so the game never
 * has to call Step. The name functions give the text that the substitute writes into its call
 * record.
 */
#include "platform/ads/AdsService.h"

#include "platform/ads/LocalAdsService.h"
#include "platform/scene/Runtime.h"

namespace Engine {
namespace {

struct ServiceSlot : RunService {
    std::unique_ptr<AdsService> service;
};

/// Moves the run's substitute on at every input step.
struct AdsFrameStep : RuntimeSystem {
    void OnInput() override {
        Runtime* run = Runtime::Current();
        ServiceSlot* slot = run ? run->FindSlot<ServiceSlot>() : nullptr;
        // A service installed through SetCurrent is left alone here unless it is a
        // LocalAdsService.
        if (auto* local = slot ? dynamic_cast<LocalAdsService*>(slot->service.get()) : nullptr) local->Step();
    }
};

std::unique_ptr<AdsService>& CurrentService() {
    Runtime& run = Runtime::RequireCurrent("The ads service");
    run.GetService<AdsFrameStep>();
    return run.Slot<ServiceSlot>().service;
}

}  // namespace

std::string_view AdsInitializationErrorName(AdsInitializationError error) {
    switch (error) {
        case AdsInitializationError::Unknown:
            return "UNKNOWN";
        case AdsInitializationError::InternalError:
            return "INTERNAL_ERROR";
        case AdsInitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case AdsInitializationError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
    }
    // Reached only by a value outside the enumeration.
    return "UNKNOWN";
}

std::string_view AdsShowResultName(AdsShowResult result) {
    switch (result) {
        case AdsShowResult::Finished:
            return "finished";
        case AdsShowResult::Skipped:
            return "skipped";
        case AdsShowResult::Failed:
            return "failed";
    }
    return "failed";
}

AdsService& AdsService::Current() {
    auto& service = CurrentService();
    // The slot is empty at first use and after SetCurrent(nullptr); both are filled here, at the
    // next access.
    if (!service) service = std::make_unique<LocalAdsService>();
    return *service;
}

void AdsService::SetCurrent(std::unique_ptr<AdsService> service) { CurrentService() = std::move(service); }

}  // namespace Engine
