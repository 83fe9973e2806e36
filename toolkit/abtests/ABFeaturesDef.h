#pragma once
// ABFeaturesDef: the named features an AB test switches, each with its state for players outside
// every listed cohort and its state per cohort.

#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace Vantu::Toolkit::ABTests {

/// A feature's state for the players of one cohort.
struct ABCohortDef {
    /// A cohort name.
    std::string cohort;
    /// The feature's state for that cohort.
    bool onModifier = true;

    template <class V>
    static void Fields(V& v) {
        v("cohort", &ABCohortDef::cohort);
        v("onModifier", &ABCohortDef::onModifier);
    }
};

struct ABFeature {
    /// The feature's name.
    std::string id;
    /// The state for players in none of the modifiers' cohorts.
    bool defaultOn = false;
    /// Applied in order; a later entry for the same cohort overrides an earlier one.
    std::vector<ABCohortDef> modifierCohort;

    template <class V>
    static void Fields(V& v) {
        v("id", &ABFeature::id);
        v("defaultOn", &ABFeature::defaultOn);
        v("modifierCohort", &ABFeature::modifierCohort);
    }
};

class ABFeaturesDef : public Engine::Asset {
public:
    /// Looked up by id, first match.
    std::vector<ABFeature> features;

    template <class V>
    static void Fields(V& v) {
        Engine::Asset::Fields(v);
        v("features", &ABFeaturesDef::features);
    }
};

}  // namespace Vantu::Toolkit::ABTests
