#pragma once
// ToolkitABCohortProvider: puts the player in one cohort, drawn once at random and then kept in
// storage the host supplies through Setup (a reader and a writer of the stored name). A drawn
// "no cohort" is stored as the empty string, which reads back as nothing stored: the next launch
// draws again, until a cohort comes out. Within one run a known cohort, even the empty one, stays.
//
// Log lines (information unless said): "Saved cohort was : <name>" after reading the storage,
// "Draw cohort result : <name>" after a draw, "New cohort <name> set" after storing; the errors
// "Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate" (no reader:
// the answer is the empty string, nothing is remembered) and "Please call setup of
// ToolkitABCohortProvider with a valid set saveCohortDelegate" (no writer: nothing changes).

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "toolkit/abtests/ABCohortsDef.h"
#include "toolkit/abtests/IABCohortProvider.h"
#include "toolkit/random/SubtractiveRandom.h"

namespace Vantu::Toolkit::ABTests {

/// A generator a cohort can be drawn with: uniform doubles in [0, 1).
template <class G>
concept CohortGenerator = requires(G& generator) {
    { generator.NextDouble() } -> std::convertible_to<double>;
};

class ToolkitABCohortProvider : public IABCohortProvider {
public:
    /// The cohort every configuration has, listed first.
    static inline const std::string ControlCohortName = "Control";

    /// Editor setting: the cohorts and their chance.
    Engine::Ref<ABCohortsDef> cohortsDef;

    /// Reads the stored cohort (empty when none is stored); set by Setup.
    std::function<std::string()> getSavedCohortDelegate;
    /// Stores a cohort; set by Setup.
    std::function<void(const std::string&)> saveCohortDelegate;
    /// The player's cohort once known this run (read or drawn); may be the empty string.
    std::optional<std::string> currentCohort;
    /// The draws' source, seeded from the clock when the component is made, so each launch draws
    /// differently.
    Random::SubtractiveRandom random;

    template <class V>
    static void Fields(V& v) {
        v("cohortsDef", &ToolkitABCohortProvider::cohortsDef);
    }

    /// Keeps the reader and the writer and forgets the known cohort.
    void Setup(std::function<std::string()> reader, std::function<void(const std::string&)> writer);

    /// The known cohort; else the stored one; else a new draw, stored. The empty string when the
    /// player is in no cohort, or when there is no reader (an error is logged). Throws
    /// std::runtime_error when a draw is needed and cohortsDef is not set.
    std::string GetPlayerCohort() override;
    /// Makes cohort the player's and stores it; without a writer only logs an error.
    void SetCurrentCohort(const std::string& cohort);
    /// "Control", then cohortsDef's cohorts. Throws std::runtime_error when cohortsDef is not set.
    std::vector<std::string> GetAvailableCohorts() override;

    /// "Control", then def's cohorts in order.
    static std::vector<std::string> GetAvailableCohorts(const ABCohortsDef& def);
    /// One draw r from generator: the first available cohort whose running sum of chances
    /// reaches r, else the empty string; logged.
    template <CohortGenerator G>
    static std::string DrawRandomCohort(G& generator, const ABCohortsDef& def) {
        return CohortForDraw(static_cast<double>(generator.NextDouble()), def);
    }

private:
    static std::string CohortForDraw(double r, const ABCohortsDef& def);
};

}  // namespace Vantu::Toolkit::ABTests
