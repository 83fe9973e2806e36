#pragma once
// Shared by the cohort and feature tests: a generator that hands out chosen numbers, and the
// host's storage of the cohort with a count of its reads and writes.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/abtests/ABCohortsDef.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"

namespace Vantu::Toolkit::ABTests::Testing {

/// Gives the listed numbers in order; running past the end fails the test.
struct FixedGenerator {
    std::vector<double> values;
    size_t next = 0;

    double NextDouble() {
        if (next >= values.size()) {
            ADD_FAILURE() << "more draws than numbers given";
            return 0.0;
        }
        return values[next++];
    }
};

inline std::unique_ptr<ABCohortsDef> MakeCohorts(float chance, std::vector<std::string> cohorts) {
    auto def = std::make_unique<ABCohortsDef>();
    def->cohortPercentageChance = chance;
    def->cohorts = std::move(cohorts);
    return def;
}

/// The preferences the host keeps the cohort in, as the provider's reader and writer see them.
struct StoredCohort {
    std::string value;
    int reads = 0;
    std::vector<std::string> writes;

    std::function<std::string()> Reader() {
        return [this] {
            ++reads;
            return value;
        };
    }
    std::function<void(const std::string&)> Writer() {
        return [this](const std::string& cohort) {
            writes.push_back(cohort);
            value = cohort;
        };
    }
    void SetUp(ToolkitABCohortProvider& provider) { provider.Setup(Reader(), Writer()); }
};

}  // namespace Vantu::Toolkit::ABTests::Testing
