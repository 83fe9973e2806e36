#pragma once
// AndroidJavaException: an exception thrown on the Java side of the bridge, carried over to the
// caller with the Java class that was thrown ("java.lang.NoSuchMethodError", ...).

#include <stdexcept>
#include <string>

namespace Engine {

class AndroidJavaException : public std::runtime_error {
public:
    /// what() reads "javaClass: message", as a Java stack trace would start.
    AndroidJavaException(std::string javaClass, const std::string& message)
        : std::runtime_error(javaClass + ": " + message), javaClass_(std::move(javaClass)) {}

    /// Fully qualified name of the thrown Java class.
    const std::string& JavaClassName() const { return javaClass_; }

private:
    std::string javaClass_;
};

}  // namespace Engine
