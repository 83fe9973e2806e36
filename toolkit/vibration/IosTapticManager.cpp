/*
 * Passes taptic requests on in two steps: the public calls turn their enum into a plain integer,
 * and the wrappers check the device kind on each call before reaching the plugin.
 */
#include "toolkit/vibration/IosTapticManager.h"

#include "platform/android/DeviceKind.h"
#include "platform/ios/IosTapticPlugin.h"

namespace Vantu::Toolkit {

namespace {
// The native plugin exists only in the iOS build; elsewhere its entry points are empty.
bool OnIos() { return Engine::CurrentDeviceKind() == Engine::DeviceKind::Ios; }
}  // namespace

void IosTapticManager::Notification(NotificationFeedback feedback) {
    // The enumerator's number is sent unchanged (Error goes out as 2), so renumbering the enum
    // changes what the plugin receives.
    _nexoTapticNotification(static_cast<int>(feedback));
}
void IosTapticManager::Impact(ImpactFeedback feedback) { _nexoTapticImpact(static_cast<int>(feedback)); }
void IosTapticManager::Selection() { _nexoTapticSelection(); }
bool IosTapticManager::IsSupport() { return _nexoTapticIsSupport(); }

void IosTapticManager::_nexoTapticNotification(int type) {
    // The qualification is needed: the bare name would call this same function again without end.
    if (OnIos()) Engine::IosTapticPlugin::_nexoTapticNotification(type);
}
void IosTapticManager::_nexoTapticImpact(int style) {
    if (OnIos()) Engine::IosTapticPlugin::_nexoTapticImpact(style);
}
void IosTapticManager::_nexoTapticSelection() {
    if (OnIos()) Engine::IosTapticPlugin::_nexoTapticSelection();
}
bool IosTapticManager::_nexoTapticIsSupport() {
    // Off iOS the && stops before the plugin is asked.
    return OnIos() && Engine::IosTapticPlugin::_nexoTapticIsSupport();
}

}  // namespace Vantu::Toolkit
