// VibrationManager on a phone that refuses the vibration: the error stays inside the manager as
// a warning, the request counts for the delay rule, and a good request afterwards plays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VibrationFixture.h"

namespace Vantu::Toolkit {
namespace {

using Engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Type = VibrationManager::VibrationType;

class VibrationFailureTest : public Testing::VibrationFixture {};

TEST_F(VibrationFailureTest, ABridgeErrorIsLoggedAsAWarningAndVibrateReturns) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        Type type;
        const char* warning;  // part of the one warning expected
    };
    const std::vector<Case> cases = {
        {"strength above 255", [] { VibrationManager::AndroidSmallAmplitude = 300; }, Type::SMALL,
         "Vibration SMALL failed: java.lang.IllegalArgumentException: amplitude must"},
        {"strength 0", [] { VibrationManager::AndroidBigAmplitude = 0; }, Type::BIG,
         "Vibration BIG failed: java.lang.IllegalArgumentException"},
        {"strength -2", [] { VibrationManager::AndroidMediumAmplitude = -2; }, Type::MEDIUM,
         "Vibration MEDIUM failed: java.lang.IllegalArgumentException"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAll();
        world.log().Clear();
        world.Step(0.5);
        c.breakIt();
        EXPECT_NO_THROW(VibrationManager::Vibrate(c.type));
        EXPECT_THAT(world.log().Texts(LogLevel::Warning), ElementsAre(HasSubstr(c.warning)));
        EXPECT_TRUE(world.log().Texts(LogLevel::Info).empty()) << "nothing played, so no 'Vibrate' line";
        EXPECT_TRUE(phone().RecentVibrations().empty());
        // Accepted for the delay rule as a played one would be.
        EXPECT_EQ(VibrationManager::lastVibrationType, c.type);
        EXPECT_FLOAT_EQ(VibrationManager::lastVibrationFrameTime, Engine::Time::GameTime());
    }
}

TEST_F(VibrationFailureTest, TheWarningIsWrittenEvenWithLoggingOffAndTheNextGoodRequestPlays) {
    VibrationManager::LogEnabled = false;
    VibrationManager::AndroidSmallAmplitude = 256;
    VibrationManager::Vibrate(Type::SMALL);
    VibrationManager::Vibrate(Type::BIG);  // stronger: plays at once, its strength is valid
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 1u);
    ASSERT_EQ(phone().RecentVibrations().size(), 1u);
    EXPECT_EQ(phone().RecentVibrations()[0].timings, std::vector<int64_t>{300});
    EXPECT_EQ(VibrationManager::lastVibrationType, Type::BIG);
}

}  // namespace
}  // namespace Vantu::Toolkit
