/*
 * Simulates the taptic plugin by logging calls and keeping a short history of the haptics they
 * would play. Each entry point first checks the device kind, then takes the run's plugin; the
 * feedback ones look up a strength and length and hand them to Record. StrengthAt later reads that
 * history to tell how strongly the phone shakes at a given time.
 */
#include "platform/ios/IosTapticPlugin.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/android/DeviceKind.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Time.h"

namespace Engine {

namespace {
struct Feel {
    float strength;
    double seconds;
};
constexpr Feel kNotification[] = {{0.6f, 0.15}, {0.8f, 0.2}, {1.0f, 0.25}};
constexpr Feel kImpact[] = {{0.35f, 0.04}, {0.65f, 0.05}, {1.0f, 0.06}};
constexpr Feel kSelection = {0.2f, 0.02};
constexpr Feel kNothing = {0.0f, 0.0};

// An index outside the table yields zero strength, which Record logs as a call that played
// nothing: impact style 3 adds a call but no haptic.
Feel Pick(const Feel (&table)[3], int index) { return index >= 0 && index < 3 ? table[index] : kNothing; }
}  // namespace

std::string IosTapticCall::ToString() const {
    return entryPoint + "(" + (argument >= 0 ? std::to_string(argument) : std::string()) + ")";
}

// Ties the plugin's lifetime to the run; being nested, it can reach the private constructor.
struct IosTapticPlugin::RunSlot : RunService {
    IosTapticPlugin plugin;
};

IosTapticPlugin& IosTapticPlugin::Instance() {
    return Runtime::RequireCurrent("The iOS taptic plugin").Slot<RunSlot>().plugin;
}

void IosTapticPlugin::RequireIos(const char* entryPoint) {
    if (CurrentDeviceKind() != DeviceKind::Ios)
        throw std::runtime_error(
            std::string("iOS taptic plugin: ") + entryPoint + " called while the device kind is " +
            std::string(DeviceKindName(CurrentDeviceKind())) + " (the native plugin exists only on iOS)");
}

void IosTapticPlugin::_nexoTapticNotification(int type) {
    RequireIos("_nexoTapticNotification");
    const Feel feel = Pick(kNotification, type);
    Instance().Record("_nexoTapticNotification", type, feel.strength, feel.seconds);
}

void IosTapticPlugin::_nexoTapticImpact(int style) {
    RequireIos("_nexoTapticImpact");
    const Feel feel = Pick(kImpact, style);
    Instance().Record("_nexoTapticImpact", style, feel.strength, feel.seconds);
}

void IosTapticPlugin::_nexoTapticSelection() {
    RequireIos("_nexoTapticSelection");
    Instance().Record("_nexoTapticSelection", -1, kSelection.strength, kSelection.seconds);
}

bool IosTapticPlugin::_nexoTapticIsSupport() {
    RequireIos("_nexoTapticIsSupport");
    IosTapticPlugin& plugin = Instance();
    // Logged directly rather than through Record, since a query never plays anything, even with a
    // taptic engine present.
    plugin.calls_.push_back({"_nexoTapticIsSupport", -1, Time::RealTimeD(), false});
    return plugin.settings_.hasTapticEngine;
}

void IosTapticPlugin::Record(const char* entryPoint, int argument, float strength, double durationSeconds) {
    const double now = Time::RealTimeD();
    const bool played = settings_.hasTapticEngine && strength > 0.0f;
    // The call is logged whether or not it plays, so the log also shows feedback requested on a
    // phone without the engine.
    calls_.push_back({entryPoint, argument, now, played});
    if (!played) return;
    // Appending at the back and trimming from the front keeps the newest 32, oldest first; the
    // call log has no such limit and grows until Reset.
    haptics_.push_back({now, durationSeconds, strength});
    while (haptics_.size() > kHapticHistory) haptics_.pop_front();
}

void IosTapticPlugin::Reset(IosTapticSettings settings) {
    settings_ = settings;
    calls_.clear();
    haptics_.clear();
}

std::vector<std::string> IosTapticPlugin::CallTexts() const {
    std::vector<std::string> texts;
    for (const IosTapticCall& call : calls_) texts.push_back(call.ToString());
    return texts;
}

float IosTapticPlugin::StrengthAt(double realTime) const {
    float strength = 0.0f;
    for (const IosHaptic& haptic : haptics_) strength = std::max(strength, haptic.StrengthAt(realTime));
    return strength;
}

}  // namespace Engine
