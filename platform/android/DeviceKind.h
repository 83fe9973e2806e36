#pragma once
// DeviceKind: which kind of device the game believes it runs on. The game takes its Android or
// iOS paths only when this says so; on the desktop (the default) those paths stay silent. It is
// a run setting of the whole process (the phone does not change under a running game), set by
// the program's options or by tests.

#include <string_view>

namespace Engine {

/// The numbers are what editor data holds where it names a platform (a store page per platform).
enum class DeviceKind { Desktop = 0, Android = 1, Ios = 2 };

/// The device kind of this process; Desktop until set.
DeviceKind CurrentDeviceKind();
/// Sets the device kind of this process.
void SetDeviceKind(DeviceKind kind);
/// "desktop", "android" or "ios".
std::string_view DeviceKindName(DeviceKind kind);
/// Reads a name written by DeviceKindName (run settings); throws std::invalid_argument naming
/// the text otherwise.
[[nodiscard]] DeviceKind ParseDeviceKind(std::string_view name);

/// Sets a device kind for its lifetime and restores the previous one afterwards (tests).
class ScopedDeviceKind {
public:
    explicit ScopedDeviceKind(DeviceKind kind) : previous_(CurrentDeviceKind()) { SetDeviceKind(kind); }
    ~ScopedDeviceKind() { SetDeviceKind(previous_); }
    ScopedDeviceKind(const ScopedDeviceKind&) = delete;
    ScopedDeviceKind& operator=(const ScopedDeviceKind&) = delete;

private:
    DeviceKind previous_;
};

}  // namespace Engine
