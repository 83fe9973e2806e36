/*
 * Reads the auto-rotate switch from Android's settings through the Java bridge and applies the
 * answer to the four screen orientations. Each focus gain repeats the read, because the user can
 * change the switch while the app is in the background.
 */
#include "toolkit/device/ScreenAutorotation.h"

#include "platform/android/AndroidDevice.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/DeviceKind.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Screen.h"

namespace Vantu::Toolkit {

namespace {

bool OnAndroid() { return Engine::CurrentDeviceKind() == Engine::DeviceKind::Android; }

}  // namespace

void ScreenAutorotation::Methods(Engine::MethodList<ScreenAutorotation>& m) {
    m("ToggleAutoRotation", &ScreenAutorotation::ToggleAutoRotation);
}

void ScreenAutorotation::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) ToggleAutoRotation();
}

void ScreenAutorotation::ToggleAutoRotation() {
    // This check is needed besides the one in DeviceAutoRotationIsOn: the false returned there off
    // Android would otherwise forbid all four orientations.
    if (!OnAndroid()) return;
    const bool on = DeviceAutoRotationIsOn();
    for (Engine::ScreenOrientation orientation :
         {Engine::ScreenOrientation::Portrait, Engine::ScreenOrientation::PortraitUpsideDown,
          Engine::ScreenOrientation::LandscapeLeft, Engine::ScreenOrientation::LandscapeRight})
        Engine::Screen::SetAutorotateAllowed(orientation, on);
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::AutoRotation);
}

bool ScreenAutorotation::DeviceAutoRotationIsOn() const {
    if (!OnAndroid()) return false;
    const Engine::AndroidJavaObject activity = Engine::AndroidJavaClass(Engine::AndroidDevice::kPlayerClass)
                                                   .GetStatic<Engine::AndroidJavaObject>("currentActivity");
    // Settings.System.getInt needs the activity's content resolver. Its two-argument form has no
    // default value, so a setting that is absent raises a Java exception instead of reading as 0.
    const Engine::AndroidJavaObject resolver = activity.Call<Engine::AndroidJavaObject>("getContentResolver");
    // The class handles go with their scope, as soon as the setting is read.
    return Engine::AndroidJavaClass("android.provider.Settings$System")
               .CallStatic<int>("getInt", resolver, "accelerometer_rotation") == 1;
}

}  // namespace Vantu::Toolkit
