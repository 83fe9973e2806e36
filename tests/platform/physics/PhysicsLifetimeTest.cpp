// Colliders and bodies leave the physics world however they go: destroyed at once, at the end of
// the frame, one component at a time, or deleted with a tree whose destroy hooks never reached
// them. The world then counts only what is alive, and stepping and querying it stays safe (the
// sanitizer build sees any shape left behind).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/Probe.h"
#include "tests/platform/physics/PhysicsFixtures.h"

namespace Engine::Testing {
namespace {

/// A body with a circle on it and a box on a child, both riding on the body.
struct Victim {
    SceneObject* object = nullptr;
    std::vector<Ref<Collider>> colliders;
    Ref<Rigidbody> body;

    void Make(TestWorld& world, Transform* parent, bool bodyFirst) {
        object = SceneObject::Create("victim", parent);
        object->GetTransform().SetPosition({3, 0, 0});
        if (bodyFirst) body = AddBody(object);
        colliders.emplace_back(AddSphere(object, 0.5f));
        if (!bodyFirst) body = AddBody(object);
        SceneObject* child = world.Make("part", object);
        child->GetTransform().SetLocalPosition({0, 0, 1});
        colliders.emplace_back(AddBox(child, {0.5f, 1, 0.5f}));
    }
    int AliveColliders() const {
        int n = 0;
        for (const Ref<Collider>& c : colliders) n += c && c->IsEnabledInHierarchy();
        return n;
    }
};

struct Scene {
    TestWorld world;
    Journal journal;
    Victim victim;
};

struct LossCase {
    const char* name;
    bool bodyFirst;
    std::function<void(Scene&)> remove;
};

/// An object whose destroy hook does something to the scene while it is being destroyed.
void DestroyWithHook(Scene& s, std::function<void(SceneObject& dying)> hook) {
    SceneObject* dying = s.world.Make("dying");
    auto* probe = dying->AddComponent<Probe>(s.journal, "dying");
    probe->onDestroy = [&s, dying, hook] { hook(*dying); };
    DestroyImmediate(dying);
}

class PhysicsLifetime : public ::testing::TestWithParam<LossCase> {};

TEST_P(PhysicsLifetime, NothingOfARemovedBodyStaysInTheWorld) {
    const LossCase& c = GetParam();
    Scene s;
    PhysicsWorld& physics = Physics(s.world);
    // A body running past the place, and a projectile crossing it.
    SceneObject* runner = MakeAt(s.world, "runner", {0, 0, 2});
    AddSphere(runner, 0.4f);
    AddBody(runner)->SetVelocity({5, 0, 0});
    SceneObject* shot = MakeAt(s.world, "shot", {3, 0, -3});
    AddSphere(shot, 0.1f, true);
    shot->AddComponent<Mover>()->velocity = {0, 0, 20};
    const int othersColliders = physics.ColliderCount();
    const int othersBodies = physics.BodyCount();
    s.victim.Make(s.world, nullptr, c.bodyFirst);
    s.world.Step(kStep);
    ASSERT_EQ(physics.ColliderCount(), othersColliders + 2);

    c.remove(s);
    const int alive = s.victim.AliveColliders();
    // Checked before stepping: a world that kept a freed shape would read it next.
    ASSERT_EQ(physics.ColliderCount(), othersColliders + alive);
    ASSERT_EQ(physics.BodyCount(), othersBodies + (s.victim.body ? 1 : 0));

    s.world.Steps(60, kStep);
    RaycastHit hit;
    const bool seen = physics.Raycast({3, 0, -5}, {0, 0, 1}, 6.0f, hit);
    EXPECT_EQ(seen, alive > 0);
    EXPECT_EQ(physics.OverlapCircle({3, 0, 0}, 0.2f).size(), alive > 0 ? 1u : 0u);
    EXPECT_GT(runner->GetTransform().Position().x, 4.0f);  // the world kept stepping
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsLifetime,
                         ::testing::Values(LossCase{"object_destroyed_at_once", true,
                                                    [](Scene& s) { DestroyImmediate(s.victim.object); }},
                                           LossCase{"object_destroyed_at_end_of_frame", false,
                                                    [](Scene& s) {
                                                        Destroy(s.victim.object);
                                                        s.world.Step(kStep);
                                                    }},
                                           LossCase{"components_destroyed_at_once", true,
                                                    [](Scene& s) {
                                                        for (const Ref<Collider>& c : s.victim.colliders)
                                                            DestroyImmediate(c.Get());
                                                        DestroyImmediate(s.victim.body.Get());
                                                    }},
                                           LossCase{"body_removed_first", false,
                                                    [](Scene& s) {
                                                        DestroyImmediate(s.victim.body.Get());
                                                        DestroyImmediate(s.victim.object);
                                                    }},
                                           // Put under an object from that object's destroy hook: deleted
                                           // with it, no hook of its own ever runs.
                                           LossCase{"moved_under_a_dying_parent", true,
                                                    [](Scene& s) {
                                                        DestroyWithHook(s, [&s](SceneObject& dying) {
                                                            s.victim.object->GetTransform().SetParent(
                                                                &dying.GetTransform());
                                                        });
                                                    }},
                                           LossCase{"moved_under_a_dying_parent_body_last", false,
                                                    [](Scene& s) {
                                                        DestroyWithHook(s, [&s](SceneObject& dying) {
                                                            s.victim.object->GetTransform().SetParent(
                                                                &dying.GetTransform());
                                                        });
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Made under an object from that object's destroy hook: it joins the world, then goes with its
// parent without a disable hook. Only the physics world is stepped here: the frame loop's own
// bookkeeping of such a never-started behaviour is the scene's matter, not the physics world's.
TEST(PhysicsLifetime, ABodyMadeUnderADyingParentLeavesWithIt) {
    Scene s;
    PhysicsWorld& physics = Physics(s.world);
    DestroyWithHook(s, [&s](SceneObject& dying) { s.victim.Make(s.world, &dying.GetTransform(), true); });
    ASSERT_EQ(physics.ColliderCount(), s.victim.AliveColliders());
    ASSERT_EQ(physics.BodyCount(), s.victim.body ? 1 : 0);
    for (int i = 0; i < 10; ++i) physics.OnPhysicsStep(static_cast<float>(kStep));
    EXPECT_EQ(physics.OverlapCircle({3, 0, 0}, 0.2f).size(), s.victim.AliveColliders() > 0 ? 1u : 0u);
}

}  // namespace
}  // namespace Engine::Testing
