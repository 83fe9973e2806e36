/*
 * Settles the player's cohort on the first ask and answers from memory afterwards. Setup has to
 * come first, since both the stored name and the saving of a new one go through the delegates it
 * keeps. GetPlayerCohort reads the storage and, if that gives nothing, passes a random draw to
 * SetCurrentCohort, which remembers and stores it.
 */
#include "toolkit/abtests/ToolkitABCohortProvider.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/data/RequiredSetting.h"

namespace Vantu::Toolkit::ABTests {

void ToolkitABCohortProvider::Setup(std::function<std::string()> reader,
                                    std::function<void(const std::string&)> writer) {
    getSavedCohortDelegate = std::move(reader);
    saveCohortDelegate = std::move(writer);
    // Forgetting the known cohort makes the next ask go through the new reader.
    currentCohort.reset();
}

std::string ToolkitABCohortProvider::GetPlayerCohort() {
    if (currentCohort) return *currentCohort;
    if (!getSavedCohortDelegate) {
        Engine::Log::Error(
            "Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate");
        return {};
    }
    std::string saved = getSavedCohortDelegate();
    Engine::Log::Info("Saved cohort was : " + saved);
    if (saved.empty()) {
        // The setting is checked before the empty cohort becomes known: a missing one fails every
        // ask alike instead of leaving the player quietly in no cohort.
        const ABCohortsDef& def = Engine::RequireSetting(*this, "cohortsDef", cohortsDef);
        // Set before the draw is handed over: without a writer SetCurrentCohort returns early, and
        // the dereference at the end still needs a value. The player then stays in the empty
        // cohort for this run.
        currentCohort = std::move(saved);
        SetCurrentCohort(DrawRandomCohort(random, def));
    } else {
        currentCohort = std::move(saved);
    }
    return *currentCohort;
}

void ToolkitABCohortProvider::SetCurrentCohort(const std::string& cohort) {
    if (!saveCohortDelegate) {
        Engine::Log::Error(
            "Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate");
        return;
    }
    currentCohort = cohort;
    saveCohortDelegate(cohort);
    Engine::Log::Info("New cohort " + cohort + " set");
}

std::vector<std::string> ToolkitABCohortProvider::GetAvailableCohorts() {
    return GetAvailableCohorts(Engine::RequireSetting(*this, "cohortsDef", cohortsDef));
}

std::vector<std::string> ToolkitABCohortProvider::GetAvailableCohorts(const ABCohortsDef& def) {
    std::vector<std::string> cohorts;
    // One extra place for the control cohort.
    cohorts.reserve(def.cohorts.size() + 1);
    cohorts.push_back(ControlCohortName);
    cohorts.insert(cohorts.end(), def.cohorts.begin(), def.cohorts.end());
    return cohorts;
}

// The control cohort gets the same chance as each of the others. With a chance of 0.25 and cohorts
// A and B the running sums are 0.25, 0.5 and 0.75: r = 0.6 gives B, while r = 0.9 passes every sum
// and gives the empty string.
std::string ToolkitABCohortProvider::CohortForDraw(double r, const ABCohortsDef& def) {
    std::string result;
    double sum = 0.0;
    for (const std::string& cohort : GetAvailableCohorts(def)) {
        sum += static_cast<double>(def.cohortPercentageChance);
        if (r <= sum) {
            result = cohort;
            break;
        }
    }
    Engine::Log::Info("Draw cohort result : " + result);
    return result;
}

}  // namespace Vantu::Toolkit::ABTests
