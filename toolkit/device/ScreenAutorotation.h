#pragma once
// ScreenAutorotation: follows the phone's system auto-rotate switch each time the app regains the
// focus. The switch on allows all four orientations, off forbids them all; either way the screen
// is then left to automatic rotation, so with the switch off it stays in the orientation it has.
//
// The switch is an Android system setting read through the bridge; on any other device there is
// no such switch, so nothing is asked and the screen is left alone (the bridge would throw at
// every focus gain). An error from the Android side reaches the caller.

#include "platform/scene/Component.h"

namespace Engine {
template <class T>
class MethodList;
}

namespace Vantu::Toolkit {

class ScreenAutorotation : public Engine::Component {
public:
    /// Calls that data may bind: ToggleAutoRotation.
    static void Methods(Engine::MethodList<ScreenAutorotation>& m);

    /// Allows or forbids the four orientations together by the system switch, then asks for
    /// automatic rotation. Does nothing off Android.
    void ToggleAutoRotation();
    /// The system "accelerometer_rotation" setting is 1. False off Android, without asking.
    [[nodiscard]] bool DeviceAutoRotationIsOn() const;

protected:
    void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace Vantu::Toolkit
