// Objects put under an object whose destruction is running, and what "being destroyed" means.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Counts its frame ticks: an object freed behind the runtime's back would still be ticked.
class TickCounter : public Behaviour {
public:
    int updates = 0;
    template <class V>
    static void Fields(V& v) {
        v("updates", &TickCounter::updates);
    }

protected:
    void Update() override { ++updates; }
};

// SetUp calls this before every case. The static local is initialised once per process, so the
// type is registered a single time however many cases run.
void RegisterTickCounter() {
    static bool done = [] {
        TypeRegistry::Instance().Register<TickCounter>("TestTickCounter");
        return true;
    }();
    (void)done;
}

// The ways a hook can put an object under another.
enum class Path { Create, Attach, Instantiate, SetParent };

struct PlacementCase {
    const char* name;
    Path path;
    bool underDescendant;  // the new parent is a child of the dying object, not the object itself
    // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

// Member order matters here. The journal comes before the world because teardown hooks may still
// write to it, and home and mover come after the world because their initialisers create objects
// in it.
class DestroyingParentTest : public ::testing::TestWithParam<PlacementCase> {
protected:
    void SetUp() override { RegisterTickCounter(); }

    // Puts an object with a TickCounter under target by the case's path; returns its counter.
    TickCounter* Place(Path path, Transform& target) {
        switch (path) {
            case Path::Create:
                return SceneObject::Create("late", &target)->AddComponent<TickCounter>();
            // The component is added while the tree is still detached, and its pointer is taken
            // before the tree is moved into the runtime, since the unique_ptr is empty afterwards.
            case Path::Attach: {
                auto tree = SceneObject::CreateDetached("late");
                auto* counter = tree->AddComponent<TickCounter>();
                world.runtime().Attach(std::move(tree), &target);
                return counter;
            }
            case Path::Instantiate:
                return Instantiate(*templateObject, &target)->GetComponent<TickCounter>();
            // The only path that moves an existing object instead of making a new one. The mover
            // starts under home, which is where a refused move must leave it.
            case Path::SetParent:
                mover->GetTransform().SetParent(&target);
                return mover->GetComponent<TickCounter>();
        }
        // Reached only for a value outside the enum, as each case above returns.
        return nullptr;
    }

    Journal journal;
    TestWorld world;
    // The template stays detached, so it is never ticked itself; only the copies made from it
    // enter the world.
    std::unique_ptr<SceneObject> templateObject = [] {
        auto t = SceneObject::CreateDetached("late");
        t->AddComponent<TickCounter>();
        return t;
    }();
    SceneObject* home = world.Make("home");
    SceneObject* mover = [this] {
        SceneObject* m = world.Make("mover", home);
        m->AddComponent<TickCounter>();
        return m;
    }();
};

TEST_P(DestroyingParentTest, ADestroyHookCannotPutAnObjectUnderTheDyingTree) {
    const PlacementCase& c = GetParam();
    SceneObject* doomed = world.Make("doomed");
    SceneObject* inner = world.Make("inner", doomed);
    Transform& target = c.underDescendant ? inner->GetTransform() : doomed->GetTransform();
    // A Ref turns false once its object is destroyed, so the checks below can ask whether the
    // placed object survived without touching freed memory.
    Ref<TickCounter> placed;
    // The placement runs inside the destroy hook, when the destruction of the target tree is
    // already under way. With underDescendant the target is inner, which has no hook of its own
    // but belongs to the same dying tree.
    doomed->AddComponent<Probe>(journal, "doomed")->onDestroy = [&] { placed = Place(c.path, target); };

    const Ref<SceneObject> doomedHandle(doomed);
    // This only records the request. The target is still an ordinary parent until the sweep in the
    // next step.
    world.runtime().Destroy(doomed);
    world.Step();  // the sweep runs the hook
    EXPECT_FALSE(doomedHandle);
    EXPECT_TRUE(placed) << "the placed object went with the dying tree";
    // The starting count differs by path: the mover was already ticked in the frame that ended
    // with the sweep, while a new object has not been ticked yet. Comparing with the earlier count
    // lets one check serve both.
    const int updatesBefore = placed ? placed->updates : 0;
    // One more frame whatever happened: an object freed while still listed for ticks shows here.
    world.Step();
    ASSERT_TRUE(placed);
    // Exactly one more tick shows that the object is still listed, and listed only once.
    EXPECT_EQ(placed->updates, updatesBefore + 1);
    SceneObject& object = placed->GetSceneObject();
    // A refused move leaves the object where it was; a new object is made a root instead.
    if (c.path == Path::SetParent) {
        // The refusal must not detach the mover on the way: its old parent is kept.
        EXPECT_EQ(object.ParentObject(), home);
    } else {
        EXPECT_EQ(object.ParentObject(), nullptr);
        EXPECT_THAT(world.runtime().Roots(), Contains(&object));
    }
    EXPECT_TRUE(object.ActiveInHierarchy());
    // The refusal is reported through the log in all eight cases, not by an exception.
    EXPECT_THAT(world.Errors(), Contains(HasSubstr("is being destroyed")));
}

INSTANTIATE_TEST_SUITE_P(Paths, DestroyingParentTest,
                         ::testing::Values(PlacementCase{"Create", Path::Create, false},
                                           PlacementCase{"CreateUnderChild", Path::Create, true},
                                           PlacementCase{"Attach", Path::Attach, false},
                                           PlacementCase{"AttachUnderChild", Path::Attach, true},
                                           PlacementCase{"Instantiate", Path::Instantiate, false},
                                           PlacementCase{"InstantiateUnderChild", Path::Instantiate, true},
                                           PlacementCase{"SetParent", Path::SetParent, false},
                                           PlacementCase{"SetParentUnderChild", Path::SetParent, true}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             // The case name becomes the suffix of the test name, so it may hold
                             // only letters, digits and underscores and must be unique in the
                             // suite.
                             return std::string(info.param.name);
                         });

class DestroyingStateTest : public ::testing::Test {
protected:
    Journal journal;
    TestWorld world;
};

TEST_F(DestroyingStateTest, ARequestLeavesTheObjectAliveAndAcceptingChildrenUntilTheSweep) {
    SceneObject* doomed = world.Make("doomed");
    Probe* probe = doomed->AddComponent<Probe>(journal, "doomed");
    world.runtime().Destroy(doomed);
    // The component is asked for as well as its object, so the sweep meets it twice; neither
    // request may change its state before then.
    world.runtime().Destroy(probe);
    EXPECT_FALSE(doomed->IsDestroying());
    EXPECT_FALSE(probe->IsDestroying());
    EXPECT_EQ(doomed->GetComponent<Probe>(), probe);

    // Put under it before the sweep, an object goes with it, hooks and all.
    SceneObject* late = world.Make("late", doomed);
    late->AddComponent<Probe>(journal, "late");
    SceneObject* moved = world.Make("moved");
    moved->AddComponent<Probe>(journal, "moved");
    // Unlike in the destroy hook above, this move is accepted, because a request alone does not
    // make the parent a dying one.
    moved->GetTransform().SetParent(&doomed->GetTransform());
    EXPECT_EQ(late->ParentObject(), doomed);
    EXPECT_EQ(moved->ParentObject(), doomed);
    const Ref<SceneObject> lateHandle(late), movedHandle(moved);

    world.Step();
    EXPECT_FALSE(lateHandle);
    EXPECT_FALSE(movedHandle);
    // A count of one shows that the hook ran and was not repeated for objects that joined the tree
    // after the request.
    EXPECT_EQ(journal.Count("late:OnDestroy"), 1u);
    EXPECT_EQ(journal.Count("moved:OnDestroy"), 1u);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(DestroyingStateTest, HooksOfTheSweepSeeTheWholeTreeBeingDestroyed) {
    SceneObject* doomed = world.Make("doomed");
    SceneObject* inner = world.Make("inner", doomed);
    Probe* probe = inner->AddComponent<Probe>(journal, "inner");
    std::string seen;
    // Records, for each hook, which of the three report that they are being destroyed. The parent,
    // the child and the component must all say so in the first hook already, so the marks are set
    // on the whole tree before any hook runs.
    auto look = [&](const char* hook) {
        seen += std::string(hook) + (doomed->IsDestroying() ? " doomed" : "") +
                (inner->IsDestroying() ? " inner" : "") + (probe->IsDestroying() ? " probe" : "") + ";";
    };
    probe->onDisable = [&] { look("disable"); };
    probe->onDestroy = [&] { look("destroy"); };
    world.runtime().Destroy(doomed);
    world.Step();
    EXPECT_EQ(seen, "disable doomed inner probe;destroy doomed inner probe;");
}

TEST_F(DestroyingStateTest, ObjectsPutAsideDuringTeardownAreDestroyedToo) {
    // Held by pointer so that the test decides when teardown happens. The journal belongs to the
    // fixture and outlives this world.
    auto local = std::make_unique<TestWorld>();
    SceneObject* doomed = local->Make("doomed");
    doomed->AddComponent<Probe>(journal, "doomed")->onDestroy = [&] {
        // The parent is dying, so the new object cannot go down with it. Teardown still has to
        // reach it and run its destroy hook, or it would be left over when the world ends.
        SceneObject::Create("late", &doomed->GetTransform())->AddComponent<Probe>(journal, "late");
    };
    local.reset();
    EXPECT_EQ(journal.Count("late:OnDestroy"), 1u);
}

}  // namespace
}  // namespace Engine::Testing
