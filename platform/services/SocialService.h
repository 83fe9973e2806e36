#pragma once
// SocialService: the social SDK the game initialises at start (it asks nothing else of it). The
// program has one current service, reached through Current(); by default a LocalSocialService.

#include <memory>

namespace Engine {

class SocialService {
public:
    virtual ~SocialService() = default;

    /// Initialises the service, without callbacks.
    virtual void Initialize() = 0;
    /// True once Initialize was called.
    virtual bool IsInitialized() const = 0;

    /// The program's service, made on first use.
    static SocialService& Current();
    /// Installs service as the program's; nullptr goes back to a fresh default one.
    static void SetCurrent(std::unique_ptr<SocialService> service);
};

}  // namespace Engine
