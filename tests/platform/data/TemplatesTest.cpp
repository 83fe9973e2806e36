// Templates and copies, scene files and calls bound in data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "platform/data/Instantiate.h"
#include "platform/data/ObjectTree.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A template whose root points at its child (inside references) and at another template.
constexpr const char* kTurret = R"({"template": {
    "name": "Turret", "id": "root", "position": {"x": 1, "y": 0, "z": 2},
    "rotation": {"x": 0, "y": 0, "z": 0, "w": 0},
    "components": [{"type": "TestHolder", "id": "brain", "fields": {
        "value": 11, "targetObject": {"ref": "barrel"}, "peer": {"ref": "barrelHolder"},
        "point": {"ref": "barrel"}, "asset": "defs/sink.json", "templateRef": {"template": "templates/Shell.json"},
        "others": [{"ref": "barrel"}, null],
        "onFire": [{"target": {"ref": "barrelHolder"}, "methodName": "SetInt", "argument": {"mode": 2, "intArgument": 5}}]}}],
    "children": [{"name": "Barrel", "id": "barrel", "position": {"x": 0, "y": 1, "z": 0},
                  "components": [{"type": "TestHolder", "id": "barrelHolder", "fields": {"value": 22}}]}]}})";

// Gives no ids and no fields. It is the other template that kTurret's templateRef names by path,
// and the smallest tree with a component to copy.
constexpr const char* kShell = R"({"template": {"name": "Shell", "components": [{"type": "TestHolder"}]}})";

// Gives each test a fresh journal, world, asset folder and database, with the three common files
// already written. Tests add their own files before loading them.
class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDataTestTypes();
        // The pointer is static and shared by all holders, so it has to be set before a test
        // creates its first one; otherwise early hooks would be missing from the journal.
        Holder::journal = &journal;
        files.Write("templates/Turret.json", kTurret);
        files.Write("templates/Shell.json", kShell);
        files.Write("defs/sink.json", R"({"type": "TestKitchenSink"})");
    }
    // Runs before the members are destroyed, so a holder torn down along with the world finds no
    // journal instead of one from a finished test.
    void TearDown() override { Holder::journal = nullptr; }

    Journal journal;
    TestWorld world;
    ScratchAssets files;
    // Must stay below files: members are initialised in declaration order, and this one takes its
    // root from files.
    AssetDatabase db{files.Root()};
};

TEST_F(TemplatesTest, TemplatesStayOutsideTheSceneAndReceiveNoHooks) {
    SceneObject& turret = db.LoadTemplate("templates/Turret.json");
    // Two frames give any Awake or Start time to show up in the journal if the template were
    // treated as part of the scene.
    world.Steps(2);
    EXPECT_THAT(journal.lines, IsEmpty());
    EXPECT_FALSE(turret.IsInScene());
    EXPECT_FALSE(turret.ActiveInHierarchy());
    EXPECT_EQ(&db.LoadTemplate("templates/Turret.json"), &turret);  // same object, stable identity
    // The template is not counted among the world's roots even though it is loaded and alive.
    EXPECT_EQ(world.runtime().Roots().size(), 0u);
    // The all-zero rotation of the file reads as none.
    EXPECT_TRUE(turret.GetTransform().LocalRotation() == Quaternion::Identity());
}

TEST_F(TemplatesTest, TwoCopiesAreIndependentTreesWhoseInsideReferencesPointInsideEach) {
    SceneObject& turret = db.LoadTemplate("templates/Turret.json");
    SceneObject* parent = world.Make("parent");
    // Moved away from the origin so that local and world positions differ: the file's x of 1 must
    // become 100 + 1 = 101 under this parent.
    parent->GetTransform().SetPosition({100, 0, 0});
    SceneObject* a = Instantiate(turret, &parent->GetTransform());
    SceneObject* b = Instantiate(turret, &parent->GetTransform());
    ASSERT_NE(a, b);
    for (SceneObject* copy : {a, b}) {
        Holder* brain = copy->GetComponent<Holder>();
        // The barrel is found by its place in this copy's tree, not through a reference, so the
        // checks below compare the references with an independent answer.
        SceneObject* barrel = &copy->GetTransform().GetChild(0)->GetSceneObject();
        EXPECT_EQ(brain->value, 11);
        EXPECT_EQ(brain->targetObject.Get(), barrel);
        EXPECT_EQ(brain->peer.Get(), barrel->GetComponent<Holder>());
        // The file writes the object's id "barrel" for this field too, yet the field holds a
        // transform. An object id therefore resolves to whatever part of that object the member's
        // type asks for.
        EXPECT_EQ(brain->point.Get(), &barrel->GetTransform());
        ASSERT_EQ(brain->others.size(), 2u);
        EXPECT_EQ(brain->others[0].Get(), barrel->GetComponent<Holder>());
        // The null in the file keeps its place as an empty entry; dropping it would shift the
        // entries after it.
        EXPECT_FALSE(brain->others[1]);
        // Outside references are kept: the asset and the other template are shared.
        EXPECT_EQ(brain->asset.Get(), &db.Load<KitchenSink>("defs/sink.json"));
        EXPECT_EQ(brain->templateRef.Get(), db.LoadTemplate("templates/Shell.json").GetComponent<Holder>());
        // Local placement kept under the new parent.
        EXPECT_FLOAT_EQ(copy->GetTransform().Position().x, 101.0f);
        // The parent and the turret both have y = 0, so only the barrel's own local 1 remains.
        EXPECT_FLOAT_EQ(barrel->GetTransform().Position().y, 1.0f);
        EXPECT_TRUE(copy->IsInScene());
    }
    // Both copies passed the same checks above; this rules out that they share one barrel.
    EXPECT_NE(a->GetComponent<Holder>()->peer.Get(), b->GetComponent<Holder>()->peer.Get());
    // Changing one copy leaves the other and the template alone.
    a->GetComponent<Holder>()->value = 99;
    EXPECT_EQ(b->GetComponent<Holder>()->value, 11);
    EXPECT_EQ(turret.GetComponent<Holder>()->value, 11);
    // The copy's creation hooks ran at once, parent before child.
    EXPECT_THAT(journal.With("Turret"), ElementsAre("Turret:Awake", "Turret:Awake"));
    // No step has been run, so these lines come from Instantiate itself. The first copy wrote the
    // first two lines, its root before its child.
    EXPECT_EQ(journal.lines[0], "Turret:Awake");
    EXPECT_EQ(journal.lines[1], "Barrel:Awake");
}

TEST_F(TemplatesTest, EventsBoundInDataFollowTheCopy) {
    SceneObject* copy = Instantiate(db.LoadTemplate("templates/Turret.json"));
    // Drops the Awake lines of the copy, leaving only what the event call writes.
    journal.Clear();
    copy->GetComponent<Holder>()->onFire.Invoke();
    EXPECT_THAT(journal.lines, ElementsAre("Barrel:SetInt 5"));  // the copy's barrel, not the template's
}

TEST_F(TemplatesTest, CopyOfAnInactiveTemplateWaitsForActivation) {
    files.Write(
        "templates/Sleeper.json",
        R"({"template": {"name": "Sleeper", "active": false, "components": [{"type": "TestHolder"}]}})");
    // Instantiate copies the inactive state as well, which is what holds the hooks back during the
    // two steps below.
    SceneObject* copy = Instantiate(db.LoadTemplate("templates/Sleeper.json"));
    world.Steps(2);
    EXPECT_THAT(journal.lines, IsEmpty());
    EXPECT_FALSE(copy->ActiveSelf());
    copy->SetActive(true);
    world.Step();
    // Each hook appears once: the steps taken while inactive neither used up nor queued an extra
    // call.
    EXPECT_THAT(journal.lines, ElementsAre("Sleeper:Awake", "Sleeper:Start"));
}

TEST_F(TemplatesTest, InstantiatingAComponentReturnsItsCounterpart) {
    Holder* shellHolder = db.LoadTemplate("templates/Shell.json").GetComponent<Holder>();
    // Passing a component copies the object it sits on and returns the matching component of the
    // new object, so the caller need not search for it.
    Holder* copy = Instantiate(*shellHolder);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, shellHolder);
    EXPECT_TRUE(copy->GetSceneObject().IsInScene());
}

TEST_F(TemplatesTest, LiveObjectsCopyTheSameWay) {
    SceneObject* live = world.Make("live");
    auto* h = live->AddComponent<Holder>();
    h->value = 3;
    // A reference from the object to itself counts as inside the copied tree, so the copy must
    // point at itself and not back at the original.
    h->targetObject = live;
    SceneObject* outside = world.Make("outside");
    // This holder is not part of the copied tree, so the copy keeps pointing at the very same one.
    h->peer = outside->AddComponent<Holder>();
    SceneObject* copy = Instantiate(*live);
    EXPECT_EQ(copy->GetComponent<Holder>()->value, 3);
    EXPECT_EQ(copy->GetComponent<Holder>()->targetObject.Get(), copy);
    EXPECT_EQ(copy->GetComponent<Holder>()->peer.Get(), outside->GetComponent<Holder>());
}

TEST_F(TemplatesTest, TreesWrittenThenReadGiveTheSameData) {
    SceneObject& turret = db.LoadTemplate("templates/Turret.json");
    const Json written = WriteObjectTree(turret, &db);
    // Saved under a new path, because loading the first path again would return the template
    // already loaded and prove nothing about reading.
    files.Write("templates/Again.json", Json{{"template", written}}.dump());
    SceneObject& again = db.LoadTemplate("templates/Again.json");
    Json rewritten = WriteObjectTree(again, &db);
    // Two written trees are compared, not the written tree with kTurret, so the writer is free to
    // differ from the hand-written text.
    EXPECT_EQ(rewritten, written);
    // Equal data alone would not show where the reference leads; it has to reach the barrel of the
    // tree just read, not the first turret's.
    EXPECT_EQ(again.GetComponent<Holder>()->peer.Get(),
              again.GetTransform().GetChild(0)->GetSceneObject().GetComponent<Holder>());
    EXPECT_THAT(DumpObjectTree(turret, &db), HasSubstr("\"value\": 11"));
}

TEST_F(TemplatesTest, SceneFileRunsEveryCreationHookBeforeAnyStart) {
    files.Write("scenes/Game.json", R"({"scene": [
        {"name": "A", "components": [{"type": "TestHolder", "fields": {"peer": {"ref": "b"}}}],
         "children": [{"name": "A1", "components": [{"type": "TestHolder"}]}]},
        {"name": "B", "components": [{"type": "TestHolder", "id": "b"}]}]})");
    // A's peer names the id "b", which appears only later in the file and under another root.
    // References can therefore be resolved only once the whole scene has been read.
    auto roots = db.LoadScene("scenes/Game.json", world.runtime());
    ASSERT_EQ(roots.size(), 2u);
    world.Step();
    // Both rounds follow the file depth first: A, its child A1, then B. A Start can thus rely on
    // the Awake of objects further down the file.
    EXPECT_THAT(journal.lines,
                ElementsAre("A:Awake", "A1:Awake", "B:Awake", "A:Start", "A1:Start", "B:Start"));
    EXPECT_EQ(roots[0]->GetComponent<Holder>()->peer.Get(), roots[1]->GetComponent<Holder>());
}

// One faulty file: its full content and a part of the error text it must cause.
struct BadTree {
    const char* name;
    const char* file;
    const char* message;
};

class TemplateBadInput : public ::testing::TestWithParam<BadTree> {};

// Writes the faulty content as bad.json, loads it, and checks both the error and that nothing is
// left behind. It does its own setup because it derives from a parameterised base and not from
// TemplatesTest.
TEST_P(TemplateBadInput, FailsWithFileAndMemberPathAndLeavesNothing) {
    RegisterDataTestTypes();
    Journal journal;
    Holder::journal = &journal;
    TestWorld world;
    ScratchAssets files;
    files.Write("bad.json", GetParam().file);
    AssetDatabase db(files.Root());
    // Counted after the world and database exist, so a difference at the end can come only from
    // the failed load.
    const size_t liveBefore = Object::LiveCount();
    try {
        // The loader is chosen by the content: a file with a "scene" member goes through
        // LoadScene, any other through LoadTemplate.
        if (std::string(GetParam().file).find("\"scene\"") != std::string::npos)
            db.LoadScene("bad.json", world.runtime());
        else
            db.LoadTemplate("bad.json");
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_THAT(e.what(), HasSubstr("bad.json: "));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
    // Several cases fail deep in the tree, after the reader has gone past valid nodes. Whatever
    // was made for those must be gone again, with no root added and no hook run.
    EXPECT_EQ(Object::LiveCount(), liveBefore);
    EXPECT_EQ(world.runtime().Roots().size(), 0u);
    EXPECT_THAT(journal.lines, IsEmpty());
    Holder::journal = nullptr;
}

// The expected path grows with each level: a fault in a field of the first component of the first
// child reads template.children[0].components[0] (TestHolder).fields.peer. The self_cycle case
// depends on every content being saved as bad.json, so its templateRef to that name leads back to
// itself. asset_as_template is a well-formed asset file, refused only because it lacks the
// "template" member.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TemplateBadInput,
    ::testing::Values(
        BadTree{"unknown_component", R"({"template": {"components": [{"type": "Nope"}]}})",
                "template.components[0]: unknown component type 'Nope'"},
        BadTree{"unknown_node_member", R"({"template": {"nmae": "x"}})", "template: unknown member 'nmae'"},
        BadTree{
            "dangling_local_reference",
            R"({"template": {"children": [{"components": [{"type": "TestHolder", "fields": {"peer": {"ref": "ghost"}}}]}]}})",
            "template.children[0].components[0] (TestHolder).fields.peer: dangling reference: no object or "
            "component has id 'ghost'"},
        BadTree{
            "reference_of_wrong_type",
            R"({"template": {"id": "me", "components": [{"type": "TestHolder", "fields": {"point": {"ref": "h"}}}, {"type": "TestHolder", "id": "h"}]}})",
            "fields.point: the reference does not name an object of the member's type"},
        BadTree{
            "object_without_that_component",
            R"({"template": {"children": [{"id": "empty"}], "components": [{"type": "TestHolder", "fields": {"peer": {"ref": "empty"}}}]}})",
            "'empty' has no component of the member's type"},
        BadTree{"duplicate_id", R"({"template": {"id": "x", "children": [{"id": "x"}]}})",
                "duplicate id 'x'"},
        BadTree{
            "self_cycle",
            R"({"template": {"components": [{"type": "TestHolder", "fields": {"templateRef": {"template": "bad.json"}}}]}})",
            "reference cycle: bad.json -> bad.json"},
        BadTree{"wrong_field_kind_in_scene",
                R"({"scene": [{"components": [{"type": "TestHolder", "fields": {"value": [1]}}]}]})",
                "scene[0].components[0] (TestHolder).fields.value: expected an integer, found an array"},
        BadTree{"asset_as_template", R"({"type": "TestKitchenSink"})",
                "expected an object with one member, \"template\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Shares the setup of TemplatesTest but reports under its own suite name.
class BoundCalls : public TemplatesTest {};

struct CallCase {
    const char* method;
    PersistentArgument argument;
    const char* expected;
};

TEST_F(BoundCalls, EachArgumentKindReachesTheMethod) {
    SceneObject* o = world.Make("o");
    o->AddComponent<Holder>();
    // Each argument fills only the slot its mode names and leaves the others at false, zero or
    // empty, so a call that read the wrong slot would write a different line.
    const std::vector<CallCase> cases = {
        {"Ping", {}, "o:Ping"},
        {"SetFlag", {PersistentArgumentMode::Bool, true, 0, 0, ""}, "o:SetFlag true"},
        {"SetInt", {PersistentArgumentMode::Int, false, -4, 0, ""}, "o:SetInt -4"},
        {"SetFloat", {PersistentArgumentMode::Float, false, 0, 2.5f, ""}, "o:SetFloat 2.500000"},
        {"SetText", {PersistentArgumentMode::String, false, 0, 0, "hi"}, "o:SetText hi"},
    };
    for (const CallCase& c : cases) {
        // Clears the Awake line before the first case and the previous call's line before each
        // later one.
        journal.Clear();
        PersistentCall call{Ref<Object>(o), c.method,
                            c.argument};  // an object target: its first component with it
        call.Invoke();
        EXPECT_THAT(journal.lines, ElementsAre(c.expected)) << c.method;
    }
    // A failed call is logged and not thrown, so the log has to be checked as well.
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(BoundCalls, BadCallsAreLoggedNotThrown) {
    SceneObject* o = world.Make("o");
    Holder* h = o->AddComponent<Holder>();
    // The method exists but wants an int, and the argument is left empty; the call must be
    // refused, not made with a default of 0.
    PersistentCall wrongArgument{Ref<Object>(h), "SetInt", {}};
    wrongArgument.Invoke();
    PersistentCall unknown{Ref<Object>(h), "Explode", {}};
    unknown.Invoke();
    // Bound while the holder is alive and invoked after its object is destroyed, so the call must
    // notice the loss at the time of invoking.
    PersistentCall gone{Ref<Object>(h), "Ping", {}};
    world.runtime().DestroyImmediate(o);
    gone.Invoke();
    // Only the holder's creation is recorded: none of the three calls reached a method.
    EXPECT_THAT(journal.lines, ElementsAre("o:Awake"));
    // Asserted, because the lines below index the list.
    ASSERT_EQ(world.Errors().size(), 3u);
    EXPECT_THAT(world.Errors()[0], HasSubstr("takes an int but was given no argument"));
    EXPECT_THAT(world.Errors()[1], HasSubstr("has no method 'Explode'"));
    EXPECT_THAT(world.Errors()[2], HasSubstr("has been destroyed"));
}

TEST_F(BoundCalls, EventRunsDataCallsBeforeCodeListeners) {
    SceneObject* o = world.Make("o");
    Holder* h = o->AddComponent<Holder>();
    journal.Clear();
    // The code listener is added first on purpose: if the event ran its calls in the order they
    // were added, "code" would come before "o:Ping".
    h->onFire.AddListener([&] { journal.Add("code"); });
    h->onFire.PersistentCalls().push_back(PersistentCall{Ref<Object>(h), "Ping", {}});
    h->onFire.Invoke();
    EXPECT_THAT(journal.lines, ElementsAre("o:Ping", "code"));
}

}  // namespace
}  // namespace Engine::Testing
