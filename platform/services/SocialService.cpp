/*
 * Keeps one social service per run in a slot of that run, made as a LocalSocialService when
 * Current() finds the slot empty.
 */
#include "platform/services/SocialService.h"

#include "platform/scene/Runtime.h"
#include "platform/services/LocalSocialService.h"

namespace Engine {
namespace {

struct ServiceSlot : RunService {
    std::unique_ptr<SocialService> service;
};

std::unique_ptr<SocialService>& CurrentService() {
    return Runtime::RequireCurrent("The social service").Slot<ServiceSlot>().service;
}

}  // namespace

SocialService& SocialService::Current() {
    auto& service = CurrentService();
    if (!service) service = std::make_unique<LocalSocialService>();
    return *service;
}

// Destroys the service held before, so references from an earlier Current() end here.
void SocialService::SetCurrent(std::unique_ptr<SocialService> service) {
    CurrentService() = std::move(service);
}

}  // namespace Engine
