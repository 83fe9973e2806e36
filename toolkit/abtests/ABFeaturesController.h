#pragma once
// ABFeaturesController: whether a named feature is on for this player, from the features'
// definition and the player's cohort. Answers are cached per feature until ClearCache, so a
// cohort that changes after a feature was asked for is seen only once the cache is cleared.

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/Ref.h"
#include "toolkit/abtests/ABFeaturesDef.h"
#include "toolkit/abtests/IABCohortProvider.h"
#include "toolkit/singletons/UniqueInstance.h"

namespace Vantu::Toolkit::ABTests {

class ABFeaturesController : public UniqueInstance<ABFeaturesController> {
public:
    /// Editor setting: who says the player's cohort.
    Engine::Ref<IABCohortProvider> cohortProvider;
    /// Editor setting: the features.
    Engine::Ref<ABFeaturesDef> def;

    /// Answers given so far, by feature id.
    std::unordered_map<std::string, bool> features;

    template <class V>
    static void Fields(V& v) {
        v("cohortProvider", &ABFeaturesController::cohortProvider);
        v("def", &ABFeaturesController::def);
    }

    /// The feature's state for this player; with useCache, a cached answer, else the computed one,
    /// which is then cached (an unknown feature is cached as off too). Without, the cache is
    /// neither read nor written.
    bool IsFeatureActive(const std::string& id, bool useCache = true);
    void ClearCache() { features.clear(); }
    /// The cached answer for id, if any.
    std::optional<bool> GetCachedValue(const std::string& id) const;
    void CacheValue(const std::string& id, bool value) { features[id] = value; }
    /// The first feature named id: its default, then each modifier whose cohort is the player's,
    /// in order (the last match wins); false when def has no such feature. Throws
    /// std::runtime_error when def is not set, or when a modifier is checked and cohortProvider
    /// is not set.
    bool CheckFeatureActiveInternal(const std::string& id);
    /// True when the provider's cohort for the player is value (asked anew on every call).
    bool CohortIs(const std::string& value);
};

}  // namespace Vantu::Toolkit::ABTests
