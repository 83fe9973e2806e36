/*
 * Forwards the untyped half of the bridge to the current run's device; the templates in the header
 * turn C++ types into Java types and convert the results back. The device is fetched per request,
 * so a handle holds only its object, and a handle from an earlier run is answered by the current
 * device.
 */
#include "platform/android/AndroidJavaObject.h"

#include "platform/android/AndroidDevice.h"
#include "platform/android/AndroidJavaException.h"

namespace Engine {

AndroidJavaValue AndroidJavaObject::InvokeMethod(std::string_view method, AndroidJavaType result,
                                                 const AndroidJavaArgs& args) const {
    return AndroidDevice::Instance().Call(instance_, method, result, args);
}

AndroidJavaValue AndroidJavaObject::ReadField(std::string_view field, AndroidJavaType type) const {
    return AndroidDevice::Instance().Get(instance_, field, type);
}

// Static members are looked up by class name, which a null handle cannot supply, so it throws
// before the device is reached. The returned reference lives as long as the instance.
const std::string& AndroidJavaObject::RequireClassName(std::string_view member) const {
    if (!instance_)
        throw AndroidJavaException(
            "java.lang.NullPointerException",
            "Attempt to reach static member '" + std::string(member) + "' through a null object reference");
    return instance_->ClassName();
}

AndroidJavaValue AndroidJavaObject::InvokeStatic(const std::string& className, std::string_view method,
                                                 AndroidJavaType result, const AndroidJavaArgs& args) {
    return AndroidDevice::Instance().CallStatic(className, method, result, args);
}

AndroidJavaValue AndroidJavaObject::ReadStatic(const std::string& className, std::string_view field,
                                               AndroidJavaType type) {
    return AndroidDevice::Instance().GetStatic(className, field, type);
}

}  // namespace Engine
