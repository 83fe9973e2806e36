#pragma once
// Types and a scratch assets folder for the data tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

namespace Engine::Testing {

enum class SinkMode { First = 0, Second = 1, Third = 2 };

struct SinkInner {
    int count = 3;
    std::string label = "inner";
    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("label", label);
    }
};

/// An asset with one field of every plain kind.
class KitchenSink : public Asset {
public:
    bool flag = false;
    int number = 1;
    int64_t big = 0;
    float ratio = 0.5f;
    double precise = 0.25;
    std::string text = "default";
    SinkMode mode = SinkMode::Second;
    Vector2 v2{1, 2};
    Vector3 v3{1, 2, 3};
    Quaternion rotation = Quaternion::Identity();
    Color colour = Color::White();
    SinkInner inner;
    std::vector<int> numbers;
    std::vector<SinkInner> inners;
    Ref<KitchenSink> other;

    template <class V>
    void Fields(V& v) {
        v("flag", flag);
        v("number", number);
        v("big", big);
        v("ratio", ratio);
        v("precise", precise);
        v("text", text);
        v("mode", mode);
        v("v2", v2);
        v("v3", v3);
        v("rotation", rotation);
        v("colour", colour);
        v("inner", inner);
        v("numbers", numbers);
        v("inners", inners);
        v("other", other);
    }
};

/// A component with references of every kind, an event bound in data and callable methods.
class Holder : public Behaviour {
public:
    inline static Journal* journal = nullptr;

    int value = 7;
    Ref<SceneObject> targetObject;
    Ref<Holder> peer;
    Ref<Transform> point;
    Ref<KitchenSink> asset;
    Ref<Holder> templateRef;
    std::vector<Ref<Holder>> others;
    Event<> onFire;

    template <class V>
    void Fields(V& v) {
        v("value", value);
        v("targetObject", targetObject);
        v("peer", peer);
        v("point", point);
        v("asset", asset);
        v("templateRef", templateRef);
        v("others", others);
        v("onFire", onFire);
    }

    void Ping() { Note("Ping"); }
    void SetFlag(bool b) { Note(std::string("SetFlag ") + (b ? "true" : "false")); }
    void SetInt(int i) { Note("SetInt " + std::to_string(i)); }
    void SetFloat(float f) { Note("SetFloat " + std::to_string(f)); }
    void SetText(const std::string& s) { Note("SetText " + s); }

    static void Methods(MethodList<Holder>& m) {
        m("Ping", &Holder::Ping);
        m("SetFlag", &Holder::SetFlag);
        m("SetInt", &Holder::SetInt);
        m("SetFloat", &Holder::SetFloat);
        m("SetText", &Holder::SetText);
    }

protected:
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }

private:
    void Note(const std::string& what) {
        if (journal) journal->Add(GetObjectName() + ":" + what);
    }
};

inline void RegisterDataTestTypes() {
    static bool done = [] {
        TypeRegistry& r = TypeRegistry::Instance();
        r.Register<KitchenSink>("TestKitchenSink");
        r.Register<Holder>("TestHolder");
        return true;
    }();
    (void)done;
}

/// A scratch assets folder, removed at the end of the test.
class ScratchAssets {
public:
    ScratchAssets() {
        root_ = std::filesystem::temp_directory_path() /
                ("skirmish-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(root_);
    }
    ~ScratchAssets() { std::filesystem::remove_all(root_); }
    void Write(const std::string& path, const std::string& text) const {
        const auto full = root_ / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << text;
    }
    const std::filesystem::path& Root() const { return root_; }

private:
    inline static int counter_ = 0;
    std::filesystem::path root_;
};

}  // namespace Engine::Testing
