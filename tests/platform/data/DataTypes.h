/*
 * Supplies the sample types that the data tests load, write and look up. KitchenSink covers the
 * plain value kinds and an asset reference, while Holder adds object, component and template
 * references, an event and methods that data can call. Each type lists its members once in a
 * static Fields template, and whatever visitor is passed in, such as a reader or a writer,
 * receives each data name with its member pointer. Nothing can be loaded by name until
 * RegisterDataTestTypes has run.
 */
#pragma once
// Component and asset types used by the data tests and the asset reader fuzzer: one field of
// every kind, references of every kind, an event bound in data and methods callable from data.

#include <string>
#include <vector>

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "support/Probe.h"

namespace Engine::Testing {

// Files store the number, not the name: "mode": 2 reads as Third. Changing a value changes what
// the test data means.
enum class SinkMode { First = 0, Second = 1, Third = 2 };

struct SinkInner {
    int count = 3;
    std::string label = "inner";
    // The order of these calls is also the order in which members are written, and the names are
    // the keys expected in files.
    template <class V>
    static void Fields(V& v) {
        v("count", &SinkInner::count);
        v("label", &SinkInner::label);
    }
};

/// An asset with one field of every plain kind.
class KitchenSink : public Asset {
public:
    // The initial values from here on are part of the tests: a member absent from a file must keep
    // the one given here.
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
    static void Fields(V& v) {
        v("flag", &KitchenSink::flag);
        v("number", &KitchenSink::number);
        v("big", &KitchenSink::big);
        v("ratio", &KitchenSink::ratio);
        v("precise", &KitchenSink::precise);
        v("text", &KitchenSink::text);
        v("mode", &KitchenSink::mode);
        v("v2", &KitchenSink::v2);
        v("v3", &KitchenSink::v3);
        v("rotation", &KitchenSink::rotation);
        v("colour", &KitchenSink::colour);
        v("inner", &KitchenSink::inner);
        v("numbers", &KitchenSink::numbers);
        v("inners", &KitchenSink::inners);
        v("other", &KitchenSink::other);
    }
};

/// A component with references of every kind, an event bound in data and callable methods.
class Holder : public Behaviour {
public:
    // Shared by all Holders and not owned. While it is null, notes are dropped, so a Holder also
    // works in tests that keep no journal.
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
    static void Fields(V& v) {
        v("value", &Holder::value);
        v("targetObject", &Holder::targetObject);
        v("peer", &Holder::peer);
        v("point", &Holder::point);
        v("asset", &Holder::asset);
        v("templateRef", &Holder::templateRef);
        v("others", &Holder::others);
        v("onFire", &Holder::onFire);
    }

    // The callable methods cover no argument, bool, int, float and text. Each notes its own name
    // and the value received, so a journal shows which one ran and what was passed.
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
    // Puts the object's name in front, so entries from several Holders can be told apart, as in
    // "Door:SetInt 5".
    void Note(const std::string& what) {
        if (journal) journal->Add(GetObjectName() + ":" + what);
    }
};

inline void RegisterDataTestTypes() {
    // The static's initialiser runs once per process, so each test may call this freely without
    // registering a name twice.
    static bool done = [] {
        TypeRegistry& r = TypeRegistry::Instance();
        r.Register<KitchenSink>("TestKitchenSink");
        r.Register<Holder>("TestHolder");
        return true;
    }();
    (void)done;
}

}  // namespace Engine::Testing
