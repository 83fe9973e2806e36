#pragma once
// LocalSocialService: the stand-in for the social SDK. Initialising logs "Social service
// initialised" as information (the first time; later calls log "Social service initialised
// again") and counts the calls, so tests and the window can see it happened.

#include "platform/services/SocialService.h"

namespace Engine {

class LocalSocialService : public SocialService {
public:
    void Initialize() override;
    [[nodiscard]] bool IsInitialized() const override { return initializeCount_ > 0; }
    /// How many times Initialize was called.
    int InitializeCount() const { return initializeCount_; }

private:
    int initializeCount_ = 0;
};

}  // namespace Engine
