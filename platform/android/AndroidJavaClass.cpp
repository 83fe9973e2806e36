/*
 * Checks the class name with the current run's device as the handle is made, so an unknown class
 * fails here rather than at first use.
 */
#include "platform/android/AndroidJavaClass.h"

#include "platform/android/AndroidDevice.h"

namespace Engine {

AndroidJavaClass::AndroidJavaClass(std::string className) : className_(std::move(className)) {
    AndroidDevice::Instance().FindClass(className_);
}

}  // namespace Engine
