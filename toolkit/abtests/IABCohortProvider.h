#pragma once
// IABCohortProvider: where the AB features learn the player's cohort.

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace Vantu::Toolkit::ABTests {

class IABCohortProvider : public Engine::Component {
public:
    /// The player's cohort; empty when the player is in none.
    virtual std::string GetPlayerCohort() = 0;
    /// Every cohort a player can be in, the control cohort first.
    virtual std::vector<std::string> GetAvailableCohorts() = 0;
};

}  // namespace Vantu::Toolkit::ABTests
