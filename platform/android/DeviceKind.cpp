/*
 * Keeps the process-wide device kind in one plain variable and converts kinds to and from names.
 */
#include "platform/android/DeviceKind.h"

#include <stdexcept>
#include <string>

namespace Engine {

namespace {
DeviceKind gDeviceKind = DeviceKind::Desktop;
}

DeviceKind CurrentDeviceKind() { return gDeviceKind; }
void SetDeviceKind(DeviceKind kind) { gDeviceKind = kind; }

std::string_view DeviceKindName(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::Desktop:
            return "desktop";
        case DeviceKind::Android:
            return "android";
        case DeviceKind::Ios:
            return "ios";
    }
    // Reached only by a value outside the enum, such as a bad cast.
    return "desktop";
}

DeviceKind ParseDeviceKind(std::string_view name) {
    // Searching through DeviceKindName keeps reading and writing in step; the match is exact, so
    // "Android" is refused.
    for (DeviceKind kind : {DeviceKind::Desktop, DeviceKind::Android, DeviceKind::Ios})
        if (DeviceKindName(kind) == name) return kind;
    throw std::invalid_argument("unknown device kind \"" + std::string(name) +
                                "\" (expected desktop, android or ios)");
}

}  // namespace Engine
