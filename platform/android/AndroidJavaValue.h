#pragma once
// AndroidJavaValue: one argument or result crossing the bridge to Android code. Java types are
// matched exactly, as a method signature is: an int is not a long, so milliseconds must be
// passed as int64_t and amplitudes as int.

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/android/AndroidJavaInstance.h"

namespace Engine {

class AndroidJavaObject;

/// Java types the bridge carries.
enum class AndroidJavaType { Void, Boolean, Int, Long, String, LongArray, IntArray, Object };

/// Java spelling of a type: "void", "boolean", "int", "long", "java.lang.String", "long[]",
/// "int[]", "java.lang.Object".
std::string_view AndroidJavaTypeName(AndroidJavaType type);

class AndroidJavaValue {
public:
    /// Java null (also the value of a void result).
    AndroidJavaValue() = default;
    AndroidJavaValue(std::nullptr_t) {}
    AndroidJavaValue(bool value) : value_(value) {}
    AndroidJavaValue(int32_t value) : value_(value) {}
    AndroidJavaValue(int64_t value) : value_(value) {}
    AndroidJavaValue(const char* value) : value_(std::string(value)) {}
    AndroidJavaValue(std::string value) : value_(std::move(value)) {}
    AndroidJavaValue(std::string_view value) : value_(std::string(value)) {}
    AndroidJavaValue(std::vector<int64_t> value) : value_(std::move(value)) {}
    AndroidJavaValue(std::vector<int32_t> value) : value_(std::move(value)) {}
    AndroidJavaValue(std::shared_ptr<AndroidJavaInstance> object) : value_(std::move(object)) {}
    AndroidJavaValue(const AndroidJavaObject& object);
    /// Any other pointer would silently turn into a boolean.
    template <class T>
    AndroidJavaValue(T*) = delete;

    /// The Java type of the value; null reads as Object.
    AndroidJavaType Type() const;
    /// True for Java null (a null object, string or array).
    [[nodiscard]] bool IsNull() const;

    /// Readers; each throws std::logic_error when the value holds another type.
    bool AsBool() const { return Read<bool>(); }
    int32_t AsInt() const { return Read<int32_t>(); }
    int64_t AsLong() const { return Read<int64_t>(); }
    const std::string& AsString() const { return Read<std::string>(); }
    const std::vector<int64_t>& AsLongArray() const { return Read<std::vector<int64_t>>(); }
    const std::vector<int32_t>& AsIntArray() const { return Read<std::vector<int32_t>>(); }
    /// The Java object, or nullptr for null.
    std::shared_ptr<AndroidJavaInstance> AsInstance() const;

    /// The value as a C++ result type: void, bool, int, int64_t, std::string, std::vector of
    /// int64_t or int, or AndroidJavaObject.
    template <class R>
    R As() const;

    /// How the value reads in recorded calls: 25L, 64, true, "vibrator", [0L, 25L], [0, 255],
    /// null, or the object's own description.
    std::string ToString() const;

    /// Same type and contents; objects compare by identity.
    friend bool operator==(const AndroidJavaValue& a, const AndroidJavaValue& b) {
        return a.value_ == b.value_;
    }

private:
    template <class T>
    const T& Read() const {
        if (const T* held = std::get_if<T>(&value_)) return *held;
        ThrowWrongType(TypeOf<T>());
    }
    template <class T>
    static constexpr AndroidJavaType TypeOf();
    [[noreturn]] void ThrowWrongType(AndroidJavaType wanted) const;

    std::variant<std::monostate, bool, int32_t, int64_t, std::string, std::vector<int64_t>,
                 std::vector<int32_t>, std::shared_ptr<AndroidJavaInstance>>
        value_;
};

/// Argument lists built at run time (a method name and its arguments chosen by the caller).
using AndroidJavaArgs = std::vector<AndroidJavaValue>;

/// The Java type a C++ result type asks for.
template <class R>
constexpr AndroidJavaType AndroidJavaTypeOf() {
    if constexpr (std::is_void_v<R>)
        return AndroidJavaType::Void;
    else if constexpr (std::is_same_v<R, bool>)
        return AndroidJavaType::Boolean;
    else if constexpr (std::is_same_v<R, int32_t>)
        return AndroidJavaType::Int;
    else if constexpr (std::is_same_v<R, int64_t>)
        return AndroidJavaType::Long;
    else if constexpr (std::is_same_v<R, std::string>)
        return AndroidJavaType::String;
    else if constexpr (std::is_same_v<R, std::vector<int64_t>>)
        return AndroidJavaType::LongArray;
    else if constexpr (std::is_same_v<R, std::vector<int32_t>>)
        return AndroidJavaType::IntArray;
    else {
        static_assert(std::is_same_v<R, AndroidJavaObject>, "not a type the Android bridge carries");
        return AndroidJavaType::Object;
    }
}

template <class T>
constexpr AndroidJavaType AndroidJavaValue::TypeOf() {
    if constexpr (std::is_same_v<T, std::shared_ptr<AndroidJavaInstance>>)
        return AndroidJavaType::Object;
    else
        return AndroidJavaTypeOf<T>();
}

template <class R>
R AndroidJavaValue::As() const {
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_same_v<R, AndroidJavaObject>) {
        return R(AsInstance());
    } else if constexpr (std::is_same_v<R, std::string> || std::is_same_v<R, std::vector<int64_t>> ||
                         std::is_same_v<R, std::vector<int32_t>>) {
        if (IsNull()) return R{};  // a null string or array arrives empty
        return Read<R>();
    } else {
        return Read<R>();
    }
}

}  // namespace Engine
