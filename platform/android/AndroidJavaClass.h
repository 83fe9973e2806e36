#pragma once
// AndroidJavaClass: a handle on a Java class by its fully qualified name (nested classes with
// '$': "android.os.Build$VERSION"), for its static methods and fields. Making one for a class
// the device does not have throws java.lang.ClassNotFoundException as AndroidJavaException.
//
//     int level = AndroidJavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT");

#include <string>
#include <string_view>

#include "platform/android/AndroidJavaObject.h"

namespace Engine {

class AndroidJavaClass {
public:
    /// Looks the class up; throws AndroidJavaException when the device has no such class and
    /// std::runtime_error when the device kind is not Android.
    explicit AndroidJavaClass(std::string className);

    const std::string& GetClassName() const { return className_; }

    /// Calls a static method of the class.
    template <class R = void, class... A>
    requires AndroidJavaArgPack<A...> R CallStatic(std::string_view method, const A&... args)
    const { return CallStatic<R>(method, AndroidJavaArgs{AndroidJavaValue(args)...}); }
    template <class R = void>
    R CallStatic(std::string_view method, const AndroidJavaArgs& args) const {
        return AndroidJavaObject::InvokeStatic(className_, method, AndroidJavaTypeOf<R>(), args)
            .template As<R>();
    }
    /// Reads a static field of the class.
    template <class R>
    R GetStatic(std::string_view field) const {
        return AndroidJavaObject::ReadStatic(className_, field, AndroidJavaTypeOf<R>()).template As<R>();
    }

private:
    std::string className_;
};

}  // namespace Engine
