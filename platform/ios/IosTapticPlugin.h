#pragma once
// IosTapticPlugin: the in-process substitute for the native iOS taptic plugin. Its entry points
// carry the plugin's own names and arguments; each call is recorded, and a call the phone would
// feel is kept as a haptic with a strength and a length (the desktop window shakes by it).
// What a feedback feels like is this substitute's choice: notifications are longer pulses,
// impacts short taps of rising strength, a selection a faint tick. Types and styles other than
// 0, 1 and 2 play nothing, as the system ignores values it does not know.
//
// Each run (Engine::Runtime) has its own plugin: a new run starts with no calls and no haptics.
// Calling an entry point while the device kind is not iOS throws std::runtime_error: the native
// library only exists on an iPhone.

#include <deque>
#include <string>
#include <vector>

namespace Engine {

/// What the substitute phone is.
struct IosTapticSettings {
    bool hasTapticEngine = true;  ///< false for phones without the haptic motor
};

/// One call of an entry point.
struct IosTapticCall {
    std::string entryPoint;
    /// The type or style passed; -1 for entry points without an argument.
    int argument = -1;
    double realTime = 0.0;
    /// True when the phone played something for it.
    bool played = false;

    /// "_nexoTapticImpact(2)" or "_nexoTapticSelection()".
    std::string ToString() const;
};

/// One haptic the phone played.
struct IosHaptic {
    double startTime = 0.0;  ///< real time, seconds
    double durationSeconds = 0.0;
    float strength = 0.0f;  ///< 0..1

    float StrengthAt(double time) const {
        return time >= startTime && time < startTime + durationSeconds ? strength : 0.0f;
    }
};

class IosTapticPlugin {
public:
    /// How many haptics the history keeps.
    static constexpr size_t kHapticHistory = 32;

    /// Native entry points. type: 0 success, 1 warning, 2 error; style: 0 light, 1 medium,
    /// 2 heavy.
    static void _nexoTapticNotification(int type);
    static void _nexoTapticImpact(int style);
    static void _nexoTapticSelection();
    /// True when the phone has a taptic engine.
    static bool _nexoTapticIsSupport();

    /// The plugin of the current run, made on first use. Throws std::logic_error when no run
    /// exists.
    static IosTapticPlugin& Instance();

    /// Fresh state with these settings: no calls, no haptics.
    void Reset(IosTapticSettings settings = {});
    IosTapticSettings& Settings() { return settings_; }
    const std::vector<IosTapticCall>& Calls() const { return calls_; }
    /// The calls as text (IosTapticCall::ToString).
    std::vector<std::string> CallTexts() const;
    /// The latest haptics played, oldest first.
    const std::deque<IosHaptic>& RecentHaptics() const { return haptics_; }
    /// Strongest haptic at a real time, 0..1.
    float StrengthAt(double realTime) const;

private:
    struct RunSlot;

    IosTapticPlugin() = default;
    static void RequireIos(const char* entryPoint);
    void Record(const char* entryPoint, int argument, float strength, double durationSeconds);

    IosTapticSettings settings_;
    std::vector<IosTapticCall> calls_;
    std::deque<IosHaptic> haptics_;
};

}  // namespace Engine
