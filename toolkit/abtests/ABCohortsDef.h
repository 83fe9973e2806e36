#pragma once
// ABCohortsDef: the cohorts a player can be put in, beside the control cohort, and the chance of
// each. Every cohort, control included, has the same chance; what is left over of 1 is the
// chance of drawing no cohort at all.

#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/data/Limits.h"

namespace Vantu::Toolkit::ABTests {

class ABCohortsDef : public Engine::Asset {
public:
    /// The chance of each cohort as a fraction of 1 (0.25 is 25 %).
    float cohortPercentageChance = 0.0f;
    /// Cohort names in draw order, without the control cohort.
    std::vector<std::string> cohorts;

    template <class V>
    static void Fields(V& v) {
        Engine::Asset::Fields(v);
        v("cohortPercentageChance", &ABCohortsDef::cohortPercentageChance, Engine::Limits{0, 1});
        v("cohorts", &ABCohortsDef::cohorts);
    }
};

}  // namespace Vantu::Toolkit::ABTests
