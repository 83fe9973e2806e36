#pragma once
// AndroidJavaInstance: the Java-side object behind a bridge handle (an activity, the vibrator
// service, a vibration effect...). The substitute device makes them; game code only ever holds
// them through AndroidJavaObject.

#include <string>

namespace Engine {

class AndroidJavaInstance {
public:
    AndroidJavaInstance(std::string className, int id) : className_(std::move(className)), id_(id) {}
    virtual ~AndroidJavaInstance() = default;
    AndroidJavaInstance(const AndroidJavaInstance&) = delete;
    AndroidJavaInstance& operator=(const AndroidJavaInstance&) = delete;

    /// Fully qualified Java class name of the object.
    const std::string& ClassName() const { return className_; }
    /// Number of the object on its device (1, 2, ... in order of creation since the last reset).
    int Id() const { return id_; }
    /// How the object reads in recorded calls: "class@id" unless the class says more.
    virtual std::string Describe() const { return className_ + "@" + std::to_string(id_); }

private:
    std::string className_;
    int id_;
};

}  // namespace Engine
