/*
 * Decides whether a feature is on by taking its default, letting the player's cohort override it,
 * and remembering the answer by feature id.
 */
#include "toolkit/abtests/ABFeaturesController.h"

#include "platform/data/RequiredSetting.h"

namespace Vantu::Toolkit::ABTests {

bool ABFeaturesController::IsFeatureActive(const std::string& id, bool useCache) {
    if (!useCache) return CheckFeatureActiveInternal(id);
    // Tests whether an answer is present, not its value, so a cached false is returned without
    // computing it again.
    if (std::optional<bool> cached = GetCachedValue(id)) return *cached;
    const bool active = CheckFeatureActiveInternal(id);
    CacheValue(id, active);
    return active;
}

std::optional<bool> ABFeaturesController::GetCachedValue(const std::string& id) const {
    const auto it = features.find(id);
    if (it == features.end()) return std::nullopt;
    return it->second;
}

bool ABFeaturesController::CheckFeatureActiveInternal(const std::string& id) {
    const ABFeaturesDef& definition = Engine::RequireSetting(*this, "def", def);
    for (const ABFeature& feature : definition.features) {
        if (feature.id != id) continue;
        bool state = feature.defaultOn;
        // No early exit: with modifiers A on, then A off, a player in A gets off.
        for (const ABCohortDef& modifier : feature.modifierCohort)
            if (CohortIs(modifier.cohort)) state = modifier.onModifier;
        return state;
    }
    return false;
}

bool ABFeaturesController::CohortIs(const std::string& value) {
    return Engine::RequireSetting(*this, "cohortProvider", cohortProvider).GetPlayerCohort() == value;
}

}  // namespace Vantu::Toolkit::ABTests
