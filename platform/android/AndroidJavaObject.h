#pragma once
// AndroidJavaObject: a handle on a Java object across the bridge to Android code. Instance
// methods and fields are reached with Call<R> and Get<R>, the static ones of the object's class
// with CallStatic<R> and GetStatic<R>; R is the C++ type of the Java result (void, bool, int,
// int64_t, std::string, std::vector<int64_t>, std::vector<int>, AndroidJavaObject) and is part
// of the signature looked up, as in Java. Failures on the Java side arrive as
// AndroidJavaException; using the bridge while the device kind is not Android throws
// std::runtime_error.
//
//     AndroidJavaObject vibrator = activity.Call<AndroidJavaObject>("getSystemService", "vibrator");
//     vibrator.Call("vibrate", int64_t{25});

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/android/AndroidJavaValue.h"

namespace Engine {

/// True unless the pack is one ready-made argument list (which has its own overload).
template <class... A>
concept AndroidJavaArgPack =
    !(sizeof...(A) == 1 && (std::is_same_v<std::remove_cvref_t<A>, AndroidJavaArgs> && ...));

class AndroidJavaObject {
public:
    /// A null reference.
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(std::shared_ptr<AndroidJavaInstance> instance)
        : instance_(std::move(instance)) {}

    [[nodiscard]] bool IsNull() const { return !instance_; }
    explicit operator bool() const { return instance_ != nullptr; }
    /// The object's Java class name; empty for null.
    std::string GetClassName() const { return instance_ ? instance_->ClassName() : std::string(); }
    const std::shared_ptr<AndroidJavaInstance>& Instance() const { return instance_; }

    /// Calls an instance method. Calling on null throws java.lang.NullPointerException.
    template <class R = void, class... A>
    requires AndroidJavaArgPack<A...> R Call(std::string_view method, const A&... args)
    const { return Call<R>(method, AndroidJavaArgs{AndroidJavaValue(args)...}); }
    template <class R = void>
    R Call(std::string_view method, const AndroidJavaArgs& args) const {
        return InvokeMethod(method, AndroidJavaTypeOf<R>(), args).template As<R>();
    }
    /// Reads an instance field.
    template <class R>
    R Get(std::string_view field) const {
        return ReadField(field, AndroidJavaTypeOf<R>()).template As<R>();
    }
    /// Calls a static method of the object's class.
    template <class R = void, class... A>
    requires AndroidJavaArgPack<A...> R CallStatic(std::string_view method, const A&... args)
    const { return CallStatic<R>(method, AndroidJavaArgs{AndroidJavaValue(args)...}); }
    template <class R = void>
    R CallStatic(std::string_view method, const AndroidJavaArgs& args) const {
        return InvokeStatic(RequireClassName(method), method, AndroidJavaTypeOf<R>(), args).template As<R>();
    }
    /// Reads a static field of the object's class.
    template <class R>
    R GetStatic(std::string_view field) const {
        return ReadStatic(RequireClassName(field), field, AndroidJavaTypeOf<R>()).template As<R>();
    }

    /// Same Java object (or both null).
    friend bool operator==(const AndroidJavaObject& a, const AndroidJavaObject& b) {
        return a.instance_ == b.instance_;
    }

private:
    friend class AndroidJavaClass;

    AndroidJavaValue InvokeMethod(std::string_view method, AndroidJavaType result,
                                  const AndroidJavaArgs& args) const;
    AndroidJavaValue ReadField(std::string_view field, AndroidJavaType type) const;
    const std::string& RequireClassName(std::string_view member) const;
    static AndroidJavaValue InvokeStatic(const std::string& className, std::string_view method,
                                         AndroidJavaType result, const AndroidJavaArgs& args);
    static AndroidJavaValue ReadStatic(const std::string& className, std::string_view field,
                                       AndroidJavaType type);

    std::shared_ptr<AndroidJavaInstance> instance_;
};

}  // namespace Engine
