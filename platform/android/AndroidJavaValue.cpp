/*
 * Implements the tagged value that carries arguments and results over the bridge. The variant's
 * active alternative decides the Java type, which the device uses to match signatures, while
 * ToString gives the text for call logs and error messages. Null has no type of its own, so code
 * that cares has to ask IsNull before Type.
 */
#include "platform/android/AndroidJavaValue.h"

#include <stdexcept>

#include "platform/android/AndroidJavaObject.h"

namespace Engine {

std::string_view AndroidJavaTypeName(AndroidJavaType type) {
    switch (type) {
        case AndroidJavaType::Void:
            return "void";
        case AndroidJavaType::Boolean:
            return "boolean";
        case AndroidJavaType::Int:
            return "int";
        case AndroidJavaType::Long:
            return "long";
        case AndroidJavaType::String:
            return "java.lang.String";
        case AndroidJavaType::LongArray:
            return "long[]";
        case AndroidJavaType::IntArray:
            return "int[]";
        case AndroidJavaType::Object:
            return "java.lang.Object";
    }
    return "?";
}

// A null handle sets nothing, so it travels as a plain null instead of an empty pointer.
AndroidJavaValue::AndroidJavaValue(const AndroidJavaObject& object) {
    if (object.Instance()) value_ = object.Instance();
}

AndroidJavaType AndroidJavaValue::Type() const {
    // The numbers are positions in the variant's list of alternatives. Reordering that list
    // without changing these cases would silently report wrong types.
    switch (value_.index()) {
        case 1:
            return AndroidJavaType::Boolean;
        case 2:
            return AndroidJavaType::Int;
        case 3:
            return AndroidJavaType::Long;
        case 4:
            return AndroidJavaType::String;
        case 5:
            return AndroidJavaType::LongArray;
        case 6:
            return AndroidJavaType::IntArray;
        // Covers null as well as real objects.
        default:
            return AndroidJavaType::Object;
    }
}

// Null has two forms: no value at all, and an object pointer that is empty. Both must count, or an
// empty pointer would be dereferenced when its class name is read.
bool AndroidJavaValue::IsNull() const {
    if (std::holds_alternative<std::monostate>(value_)) return true;
    const auto* object = std::get_if<std::shared_ptr<AndroidJavaInstance>>(&value_);
    return object && !*object;
}

// The no-value form is answered here because the variant then holds no pointer for Read to fetch.
std::shared_ptr<AndroidJavaInstance> AndroidJavaValue::AsInstance() const {
    if (std::holds_alternative<std::monostate>(value_)) return nullptr;
    return Read<std::shared_ptr<AndroidJavaInstance>>();
}

// Raises a C++ logic_error, not a Java exception, as the mismatch lies in the calling C++ code.
// Asking for a long from the int 5 gives "Android bridge: value 5 is not of type long".
void AndroidJavaValue::ThrowWrongType(AndroidJavaType wanted) const {
    throw std::logic_error("Android bridge: value " + ToString() + " is not of type " +
                           std::string(AndroidJavaTypeName(wanted)));
}

namespace {
// The suffix marks the element type: 0 and 25 read "[0L, 25L]" as longs and "[0, 25]" as ints.
template <class T>
std::string JoinArray(const std::vector<T>& items, const char* suffix) {
    std::string text = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) text += ", ";
        text += std::to_string(items[i]) + suffix;
    }
    return text + "]";
}
}  // namespace

std::string AndroidJavaValue::ToString() const {
    // Has one overload per alternative. The "L" keeps a long 25 apart from an int 25 in the logs,
    // a difference that decides which method matches. Quotes inside strings are not escaped.
    struct Writer {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v) + "L"; }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
        std::string operator()(const std::vector<int64_t>& v) const { return JoinArray(v, "L"); }
        std::string operator()(const std::vector<int32_t>& v) const { return JoinArray(v, ""); }
        std::string operator()(const std::shared_ptr<AndroidJavaInstance>& v) const {
            return v ? v->Describe() : "null";
        }
    };
    return std::visit(Writer{}, value_);
}

}  // namespace Engine
