#pragma once
// A runtime for tests: builds objects in code and steps frames with explicit deltas.

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace Engine::Testing {

class TestWorld {
public:
    explicit TestWorld(RuntimeSettings settings = {}) : runtime_(settings) {}

    Runtime& runtime() { return runtime_; }
    LogCapture& log() { return log_; }

    /// A new active object in the scene, under parent when given.
    SceneObject* Make(const std::string& name, SceneObject* parent = nullptr) {
        return SceneObject::Create(name, parent ? &parent->GetTransform() : nullptr);
    }
    /// One frame of realDelta seconds.
    void Step(double realDelta = 1.0 / 60.0) { runtime_.Frame(realDelta); }
    /// n frames of realDelta seconds each.
    void Steps(int n, double realDelta = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) runtime_.Frame(realDelta);
    }
    /// Runs frames until game time has advanced by at least seconds.
    void RunFor(double seconds, double realDelta = 1.0 / 60.0);

    std::vector<std::string> Errors() const { return log_.Texts(LogLevel::Error); }

private:
    LogCapture log_;  // first: outlives the runtime, so teardown hooks are captured too
    Runtime runtime_;
};

}  // namespace Engine::Testing
