#include "platform/services/SocialService.h"

#include "platform/services/LocalSocialService.h"

namespace Engine {
namespace {

std::unique_ptr<SocialService>& CurrentService() {
    static std::unique_ptr<SocialService> service;
    return service;
}

}  // namespace

SocialService& SocialService::Current() {
    auto& service = CurrentService();
    if (!service) service = std::make_unique<LocalSocialService>();
    return *service;
}

void SocialService::SetCurrent(std::unique_ptr<SocialService> service) {
    CurrentService() = std::move(service);
}

}  // namespace Engine
