#pragma once
// SocialService: the social SDK the game initialises at start (it asks nothing else of it). Each
// run (Engine::Runtime) has its own service, reached through Current(); by default a
// LocalSocialService.

#include <memory>

namespace Engine {

class SocialService {
public:
    virtual ~SocialService() = default;

    /// Initialises the service, without callbacks.
    virtual void Initialize() = 0;
    /// True once Initialize was called.
    [[nodiscard]] virtual bool IsInitialized() const = 0;

    /// The current run's service, made on first use and kept until the run ends. Throws
    /// std::logic_error when no run exists.
    static SocialService& Current();
    /// Installs service as the current run's; nullptr goes back to a fresh default one. Throws
    /// std::logic_error when no run exists.
    static void SetCurrent(std::unique_ptr<SocialService> service);
};

}  // namespace Engine
