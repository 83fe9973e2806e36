#pragma once
// Probe: a behaviour that writes every hook it receives into a shared journal, for tests of
// hook order. Hooks can be given extra actions to run (to destroy, deactivate, throw...).

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Runtime.h"

namespace Engine::Testing {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    void Clear() { lines.clear(); }
    /// The lines that start with prefix, in order.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    size_t Count(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
};

class Probe : public Behaviour {
public:
    Probe(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    std::function<void()> onAwake, onStart, onUpdate, onFixedUpdate, onLateUpdate, onEnable, onDisable,
        onDestroy;
    bool recordTicks = true;

protected:
    void Awake() override { Hook("Awake", onAwake); }
    void OnEnable() override { Hook("OnEnable", onEnable); }
    void Start() override { Hook("Start", onStart); }
    void Update() override { Tick("Update", onUpdate); }
    void FixedUpdate() override { Tick("FixedUpdate", onFixedUpdate); }
    void LateUpdate() override { Tick("LateUpdate", onLateUpdate); }
    void OnDisable() override { Hook("OnDisable", onDisable); }
    void OnDestroy() override { Hook("OnDestroy", onDestroy); }

private:
    void Hook(const char* name, const std::function<void()>& action) {
        journal_.Add(label_ + ":" + name);
        if (action) action();
    }
    void Tick(const char* name, const std::function<void()>& action) {
        if (recordTicks) journal_.Add(label_ + ":" + name);
        if (action) action();
    }
    Journal& journal_;
    std::string label_;
};

}  // namespace Engine::Testing
