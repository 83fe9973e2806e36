// Drawing a cohort: the running sum of equal chances, "Control" first, compared with one uniform
// number, and the share of players left in no cohort.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "CohortTestSupport.h"
#include "platform/core/Log.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"

namespace Vantu::Toolkit::ABTests {
namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Testing::FixedGenerator;
using Testing::MakeCohorts;

double Above(double x) { return std::nextafter(x, 2.0); }

TEST(CohortDraw, EachNumberFallsInTheFirstCohortWhoseRunningSumReachesIt) {
    // The chance is a float summed in double: 0.2f is 0.20000000298..., not 0.2.
    const double fifth = static_cast<double>(0.2f);
    const double twoFifths = fifth + fifth;
    const double threeFifths = twoFifths + fifth;
    struct Case {
        float chance;
        std::vector<std::string> cohorts;
        double r;
        std::string expected;
    };
    const Case cases[] = {
        // 0.5 with [A]: the two halves, the boundary itself to the first.
        {0.5f, {"A"}, 0.0, "Control"},
        {0.5f, {"A"}, 0.25, "Control"},
        {0.5f, {"A"}, 0.5, "Control"},
        {0.5f, {"A"}, Above(0.5), "A"},
        {0.5f, {"A"}, 0.75, "A"},
        {0.5f, {"A"}, std::nextafter(1.0, 0.0), "A"},
        // 0.2 with [A, B]: three fifths for the cohorts, the rest for none.
        {0.2f, {"A", "B"}, 0.0, "Control"},
        {0.2f, {"A", "B"}, 0.2, "Control"},
        {0.2f, {"A", "B"}, 0.200000001, "Control"},  // above 0.2, below the widened 0.2f
        {0.2f, {"A", "B"}, fifth, "Control"},
        {0.2f, {"A", "B"}, Above(fifth), "A"},
        {0.2f, {"A", "B"}, twoFifths, "A"},
        {0.2f, {"A", "B"}, Above(twoFifths), "B"},
        {0.2f, {"A", "B"}, 0.6, "B"},
        {0.2f, {"A", "B"}, threeFifths, "B"},
        {0.2f, {"A", "B"}, Above(threeFifths), ""},
        {0.2f, {"A", "B"}, 0.99, ""},
        // Order is the list's; names are not sorted.
        {0.25f, {"Zeta", "Alpha", "Mid"}, 0.3, "Zeta"},
        {0.25f, {"Zeta", "Alpha", "Mid"}, 0.6, "Alpha"},
        {0.25f, {"Zeta", "Alpha", "Mid"}, 0.9, "Mid"},
        // No configured cohort: only the control one.
        {0.5f, {}, 0.4, "Control"},
        {0.5f, {}, 0.6, ""},
        // A chance of 0 still lets a draw of exactly 0 reach the control cohort.
        {0.0f, {"A"}, 0.0, "Control"},
        {0.0f, {"A"}, 0.001, ""},
        // A chance of 1: everyone in the control cohort.
        {1.0f, {"A", "B"}, std::nextafter(1.0, 0.0), "Control"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.chance << " with " << c.cohorts.size() << " cohorts, r = " << std::hexfloat << c.r);
        LogCapture log;
        const auto def = MakeCohorts(c.chance, c.cohorts);
        FixedGenerator generator{{c.r}};
        EXPECT_EQ(ToolkitABCohortProvider::DrawRandomCohort(generator, *def), c.expected);
        EXPECT_EQ(generator.next, 1u) << "one number per draw";
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"Draw cohort result : " + c.expected});
        EXPECT_EQ(log.Count(LogLevel::Info), 1u);
    }
}

/// How many of n evenly spread numbers in [0, 1) give each cohort.
std::map<std::string, int> Shares(const ABCohortsDef& def, int n) {
    std::map<std::string, int> shares;
    LogCapture quiet;
    for (int i = 0; i < n; ++i) {
        FixedGenerator generator{{(i + 0.5) / n}};
        ++shares[ToolkitABCohortProvider::DrawRandomCohort(generator, def)];
    }
    return shares;
}

TEST(CohortDraw, EveryCohortHasTheSameShareAndTheRestIsLeftInNone) {
    // Half and half: every player is in one of the two.
    EXPECT_EQ(Shares(*MakeCohorts(0.5f, {"A"}), 1000),
              (std::map<std::string, int>{{"A", 500}, {"Control", 500}}));
    // A fifth each for Control, A and B: 1 - (2 + 1) * 0.2 = 40 % in no cohort.
    const std::map<std::string, int> fifths = Shares(*MakeCohorts(0.2f, {"A", "B"}), 1000);
    EXPECT_EQ(fifths, (std::map<std::string, int>{{"", 400}, {"A", 200}, {"B", 200}, {"Control", 200}}));
    // More than a whole: the cohorts past 1 are never drawn.
    EXPECT_EQ(Shares(*MakeCohorts(0.4f, {"A", "B", "C"}), 1000),
              (std::map<std::string, int>{{"A", 400}, {"B", 200}, {"Control", 400}}));
}

TEST(CohortDraw, TheAvailableCohortsAreControlThenTheConfiguredOnes) {
    EXPECT_EQ(ToolkitABCohortProvider::ControlCohortName, "Control");
    EXPECT_THAT(ToolkitABCohortProvider::GetAvailableCohorts(*MakeCohorts(0.2f, {"A", "B"})),
                ::testing::ElementsAre("Control", "A", "B"));
    EXPECT_THAT(ToolkitABCohortProvider::GetAvailableCohorts(*MakeCohorts(0.2f, {})),
                ::testing::ElementsAre("Control"));
}

}  // namespace
}  // namespace Vantu::Toolkit::ABTests
