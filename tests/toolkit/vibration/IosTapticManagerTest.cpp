// IosTapticManager over the substitute taptic plugin: each operation's entry point on an
// iPhone, silence elsewhere, and phones without a taptic engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VibrationFixture.h"
#include "toolkit/vibration/IosTapticManager.h"

namespace Vantu::Toolkit {
namespace {

using Engine::DeviceKind;
using Engine::IosTapticPlugin;
using ::testing::ElementsAre;
using Notification = IosTapticManager::NotificationFeedback;
using Impact = IosTapticManager::ImpactFeedback;

class IosTapticManagerTest : public Testing::VibrationFixture {
protected:
    // One shared instance that records calls and haptics, so a test that counts entries depends on
    // starting with an empty plugin.
    static IosTapticPlugin& plugin() { return IosTapticPlugin::Instance(); }
};

struct Operation {
    const char* entryPoint;
    std::function<void()> call;
};
// Pairs each call with the text the plugin should record; the number in it is the enum value
// handed over. IsSupport is not in the list, so tests that also call it count one more entry.
const std::vector<Operation>& Operations() {
    static const std::vector<Operation> operations = {
        {"_nexoTapticNotification(0)", [] { IosTapticManager::Notification(Notification::Success); }},
        {"_nexoTapticNotification(1)", [] { IosTapticManager::Notification(Notification::Warning); }},
        {"_nexoTapticNotification(2)", [] { IosTapticManager::Notification(Notification::Error); }},
        {"_nexoTapticImpact(0)", [] { IosTapticManager::Impact(Impact::Light); }},
        {"_nexoTapticImpact(1)", [] { IosTapticManager::Impact(Impact::Medium); }},
        {"_nexoTapticImpact(2)", [] { IosTapticManager::Impact(Impact::Heavy); }},
        {"_nexoTapticSelection()", [] { IosTapticManager::Selection(); }},
    };
    return operations;
}

TEST_F(IosTapticManagerTest, OnAnIphoneEachOperationReachesItsEntryPointAndIsFelt) {
    Engine::ScopedDeviceKind ios(DeviceKind::Ios);
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.entryPoint);
        // Clears the previous operation's records, so that exactly one call and one haptic are
        // left to check.
        plugin().Reset();
        world.Step(0.5);
        op.call();
        EXPECT_THAT(plugin().CallTexts(), ElementsAre(op.entryPoint));
        ASSERT_EQ(plugin().RecentHaptics().size(), 1u);
        // The clock has not moved since the call, so the haptic must have strength from its very
        // start.
        EXPECT_GT(plugin().StrengthAt(Engine::Time::RealTimeD()), 0.0f);
    }
    EXPECT_TRUE(IosTapticManager::IsSupport());
    // Asking for support is itself a call to the plugin and is recorded like the others.
    EXPECT_EQ(plugin().CallTexts().back(), "_nexoTapticIsSupport()");
    EXPECT_TRUE(Calls().empty());  // never the Android phone
}

TEST_F(IosTapticManagerTest, ImpactsGrowStrongerAndUnknownStylesPlayNothing) {
    Engine::ScopedDeviceKind ios(DeviceKind::Ios);
    IosTapticManager::Impact(Impact::Light);
    IosTapticManager::Impact(Impact::Medium);
    IosTapticManager::Impact(Impact::Heavy);
    // The enums only name the values 0 to 2, so the raw entry points are used to send styles
    // outside that range. Both calls are recorded, at positions 3 and 4, but marked as not played:
    // five calls, three haptics.
    IosTapticManager::_nexoTapticImpact(7);
    IosTapticManager::_nexoTapticNotification(-3);
    const auto& haptics = plugin().RecentHaptics();
    ASSERT_EQ(haptics.size(), 3u);
    EXPECT_LT(haptics[0].strength, haptics[1].strength);
    EXPECT_LT(haptics[1].strength, haptics[2].strength);
    EXPECT_EQ(plugin().Calls().size(), 5u);
    EXPECT_FALSE(plugin().Calls()[3].played);
    EXPECT_FALSE(plugin().Calls()[4].played);
}

TEST_F(IosTapticManagerTest, APhoneWithoutTapticEngineTakesTheCallsButFeelsNothing) {
    Engine::ScopedDeviceKind ios(DeviceKind::Ios);
    plugin().Reset({.hasTapticEngine = false});
    for (const Operation& op : Operations()) op.call();
    EXPECT_FALSE(IosTapticManager::IsSupport());
    // Seven operations and the support question make 8 calls. They arrive although nothing can be
    // felt, so the manager does not check for a taptic engine before calling.
    EXPECT_EQ(plugin().Calls().size(), Operations().size() + 1);
    EXPECT_TRUE(plugin().RecentHaptics().empty());
}

TEST_F(IosTapticManagerTest, ElsewhereEveryOperationIsEmptyAndSupportIsFalse) {
    for (DeviceKind kind : {DeviceKind::Android, DeviceKind::Desktop}) {
        SCOPED_TRACE(std::string(Engine::DeviceKindName(kind)));
        Engine::ScopedDeviceKind elsewhere(kind);
        for (const Operation& op : Operations()) op.call();
        EXPECT_FALSE(IosTapticManager::IsSupport());
        // The manager's own entry point answers false here, while the plugin's throws. The manager
        // must therefore check the device kind before it goes to the plugin.
        EXPECT_FALSE(IosTapticManager::_nexoTapticIsSupport());
        // The plugin itself is not there to call.
        EXPECT_THROW(IosTapticPlugin::_nexoTapticSelection(), std::runtime_error);
    }
    // The calls that threw are not recorded either.
    EXPECT_TRUE(plugin().Calls().empty());
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace Vantu::Toolkit
