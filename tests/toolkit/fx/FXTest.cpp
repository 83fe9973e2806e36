// One-shot effects: what a play starts, where the instance goes, and its round trip through the
// pools with the sound player it leaves behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../audio/AudioFxTestSupport.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/PersistentCall.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestWorld.h"
#include "toolkit/fx/FX.h"
#include "toolkit/fx/FXCamAnimator.h"
#include "toolkit/pooling/DelayedDestroy.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Vantu::Toolkit {
namespace {

using Engine::Animator;
using Engine::AnimatorController;
using Engine::ParticleSystem;
using Engine::Quaternion;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using Engine::Testing::TestWorld;
using Pooling::PooledObject;
using Pooling::PoolsManager;
using Testing::Near;

// 0.125 is a power of two, so adding up frames brings in no rounding: 0.75 s is exactly six of
// them.
constexpr double kFrame = 0.125;

/// A controller with one idle state and the given triggers, which nothing consumes.
std::unique_ptr<AnimatorController> TriggerController(const std::string& name,
                                                      std::vector<std::string> triggers) {
    // The controller has one state and no transition that could use a trigger up. Once set, a
    // trigger stays set, so a test can read it with GetBool after the call that fired it.
    auto controller = std::make_unique<AnimatorController>(name);
    // The loop variable is a non-const reference because the names are moved out of the vector,
    // which this function owns by value.
    for (std::string& t : triggers) {
        Engine::AnimatorControllerParameter p;
        p.name = std::move(t);
        p.type = Engine::AnimatorControllerParameterType::Trigger;
        controller->parameters.push_back(std::move(p));
    }
    Engine::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    controller->states.push_back(idle);
    return controller;
}

// Shared setup for the effect tests: a world with a running pool manager, plus builders for an
// effect template and a camera. Templates live in the fixture and not in the scene, so whatever a
// test finds playing in the world is a copy made by the play call.
class FXTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::EnsureAudioFxTypes();
        container = world.Make("Pools");
        SceneObject* m = world.Make("PoolsManager");
        // The manager's object is inactive while the component is added, so poolsContainer is set
        // before activation runs its creation hook. Adding it to an active object would run that
        // hook with no container.
        m->SetActive(false);
        manager = m->AddComponent<PoolsManager>();
        manager->poolsContainer = &container->GetTransform();
        m->SetActive(true);
    }
    // gtest calls TearDown before it destroys the fixture, so the runtime hears of the quit while
    // the world, the pools and the templates still exist.
    void TearDown() override { world.runtime().NotifyQuit(); }

    /// A pooled effect: an animator on the root, "Sparks" as particles, "Smoke" (and an empty
    /// slot) in particlesArray, and a 2 s sound.
    FX* MakeTemplate(const std::string& name = "Hit") {
        // The vector owns the detached object. The returned FX pointer stays valid until the
        // fixture is destroyed, and a test may go on changing the template up to the moment it
        // plays it.
        templates.push_back(SceneObject::CreateDetached(name));
        SceneObject* root = templates.back().get();
        root->AddComponent<PooledObject>();
        auto* animator = root->AddComponent<Animator>();
        animator->controller = fxController.get();
        auto* fx = root->AddComponent<FX>();
        fx->animator = animator;
        fx->particles = Particles("Sparks", *root);
        // The null second slot makes the code that walks the array cope with a gap. PartsOf relies
        // on the same layout and reads slot 0.
        fx->particlesArray = {Particles("Smoke", *root), nullptr};
        fx->soundFx.clip = boom.get();
        return fx;
    }
    ParticleSystem* Particles(const std::string& name, SceneObject& root) {
        SceneObject* child = SceneObject::Create(name, &root.GetTransform());
        auto* p = child->AddComponent<ParticleSystem>();
        p->main.playOnAwake = false;  // only the effect starts them
        return p;
    }
    /// The main camera with a receiver whose animator knows "Shake".
    Animator* MakeCamera(bool isMain = true, bool withReceiver = true) {
        // The animator is returned with or without a receiver, so a test can also check that no
        // trigger reached it.
        SceneObject* o = world.Make("Camera");
        o->AddComponent<Engine::Camera>()->isMain = isMain;
        auto* animator = o->AddComponent<Animator>();
        animator->controller = cameraController.get();
        if (withReceiver) o->AddComponent<FXCamAnimator>()->animator = animator;
        return animator;
    }
    static std::vector<ParticleSystem*> PartsOf(const FX& fx) {
        return {fx.particles.Get(), fx.particlesArray[0].Get()};
    }
    static int SoundPlayersUnder(const FX& fx) {
        return static_cast<int>(fx.GetSceneObject().GetComponentsInChildren<SFXInstance>(true).size());
    }

    // Members are destroyed in reverse order. The controllers and the clip come before the world
    // and the templates because components there are given plain pointers to them, so they have to
    // outlive both. The container and manager pointers own nothing; their objects belong to the
    // world.
    std::unique_ptr<AnimatorController> fxController = TriggerController("FxBody", {"Play"});
    std::unique_ptr<AnimatorController> cameraController = TriggerController("CameraRig", {"Shake"});
    std::unique_ptr<Engine::AudioClip> boom = Engine::AudioClip::CreateSilence("Boom", 2.0f, 1, 8000);
    TestWorld world;
    std::vector<std::unique_ptr<SceneObject>> templates;
    SceneObject* container = nullptr;
    PoolsManager* manager = nullptr;
};

TEST_F(FXTest, PlayingStartsEveryPartOfAPooledInstance) {
    FX* fxTemplate = MakeTemplate();
    // Settings go on the template before the play call, since the instance is a copy and takes
    // them from there.
    fxTemplate->cameraTrigger = "Shake";
    Animator* camera = MakeCamera();
    SceneObject* character = world.Make("Character");

    FX* fx = fxTemplate->PlayInstance(&character->GetTransform());
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(fx, fxTemplate);
    EXPECT_TRUE(fx->GetSceneObject().ActiveInHierarchy());
    // An id other than -1 shows that the instance came through a pool and is not a plain copy.
    EXPECT_NE(fx->GetComponent<PooledObject>()->PoolId(), -1);
    EXPECT_TRUE(fx->animator->GetBool("Play"));
    // Comparing the owning objects catches a copy whose animator field still points into the
    // template. The Play check above would pass in that case too, because it would read the
    // template's animator.
    EXPECT_EQ(&fx->animator->GetSceneObject(), &fx->GetSceneObject());  // the copy's own parts
    for (ParticleSystem* p : PartsOf(*fx)) {
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->IsPlaying()) << p->GetObjectName();
        EXPECT_TRUE(p->GetTransform().IsChildOf(fx->GetTransform()));
    }
    // The template's own particles must stay still, or playing one instance would start the shared
    // original.
    for (ParticleSystem* p : PartsOf(*fxTemplate)) EXPECT_FALSE(p->IsPlaying());

    SFXInstance* sound = fx->SfxInstance().Get();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetTransform().GetParent(), &fx->GetTransform());
    // The player is named after its clip: "SFX_" followed by "Boom".
    EXPECT_EQ(sound->GetObjectName(), "SFX_Boom");
    EXPECT_TRUE(sound->audioSource->IsPlaying());
    EXPECT_TRUE(camera->GetBool("Shake"));
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(FXTest, ReleasedInstanceDropsItsSoundAndIsHandedOutAgain) {
    FX* fxTemplate = MakeTemplate();
    // With a 0.5 s delay and a 0.75 s run, the release comes well before the checks, while 1.25 s
    // of the 2 s clip are still left. The sound therefore cannot have ended by itself, and its
    // removal must come from the release.
    fxTemplate->GetSceneObject().AddComponent<DelayedDestroy>()->delay = 0.5f;
    SceneObject* first = world.Make("First");
    SceneObject* second = world.Make("Second");
    second->GetTransform().SetPosition({4, 0, -2});

    // Ref is used in place of raw pointers because these objects may be destroyed during the run.
    // A Ref then tests false, which is how the lost sound is detected below.
    Ref<FX> fx(fxTemplate->PlayInstance(&first->GetTransform()));
    Ref<SFXInstance> firstSound = fx->SfxInstance();
    world.RunFor(0.75, kFrame);  // the release delay passes; the 2 s sound is still going
    ASSERT_TRUE(fx);
    EXPECT_FALSE(fx->GetSceneObject().ActiveSelf());
    // A released instance moves from the character to the pool container, so it no longer depends
    // on the object it was played on.
    EXPECT_EQ(fx->GetTransform().GetParent(), &container->GetTransform());
    EXPECT_FALSE(firstSound);  // destroyed by its disable hook, not left under the pooled object
    for (ParticleSystem* p : PartsOf(*fx)) EXPECT_FALSE(p->IsPlaying());

    FX* again = fxTemplate->PlayInstance(&second->GetTransform());
    EXPECT_EQ(again, fx.Get());  // reused, not copied anew
    // A total of one after two plays confirms that the pool made no second copy.
    EXPECT_EQ(manager->Pools().front()->totalObjectsCount, 1);
    EXPECT_EQ(again->GetTransform().GetParent(), &second->GetTransform());
    // The second object stands away from the origin, where the first one is, so an instance that
    // kept its old placement would fail here.
    EXPECT_TRUE(Near(again->GetTransform().Position(), {4, 0, -2}));
    for (ParticleSystem* p : PartsOf(*again)) EXPECT_TRUE(p->IsPlaying());
    ASSERT_TRUE(again->SfxInstance());
    EXPECT_TRUE(again->SfxInstance()->audioSource->IsPlaying());
    // One player after two plays shows that sounds do not pile up under an instance that is used
    // again.
    EXPECT_EQ(SoundPlayersUnder(*again), 1);
}

TEST_F(FXTest, NoTemplateDoesNothing) {
    SceneObject* spawner = world.Make("Spawner");
    // The roots are counted after the spawner is made, so a difference can come only from the call
    // under test. Together with the child and pool checks this covers the places where a stray
    // instance could turn up.
    const size_t roots = world.runtime().Roots().size();
    EXPECT_EQ(FX::TryPlayInstance(nullptr, &spawner->GetTransform(), nullptr), nullptr);
    EXPECT_EQ(world.runtime().Roots().size(), roots);
    EXPECT_EQ(spawner->ChildCount(), 0);
    EXPECT_TRUE(manager->Pools().empty());

    // The same entry point with a real template shows that the null result above was due to the
    // missing template. With no other parent given, the instance goes under the spawner.
    FX* played = FX::TryPlayInstance(MakeTemplate(), &spawner->GetTransform(), nullptr);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->GetTransform().GetParent(), &spawner->GetTransform());
}

TEST_F(FXTest, PlayNowCanBeBoundInData) {
    FX* fxTemplate = MakeTemplate();
    // The call holds its target and the method's name as text, the way a binding stored in scene
    // data does, so PlayNow has to be reachable by that name.
    Engine::PersistentCall call{fxTemplate, "PlayNow", {}};
    call.Invoke();
    // Both sizes are fatal checks because front() on an empty vector is undefined behaviour.
    ASSERT_EQ(manager->Pools().size(), 1u);
    ASSERT_EQ(manager->Pools().front()->usedObjets.size(), 1u);
    // Invoke hands back no instance, so it is fetched from the pool's list of objects in use.
    FX* fx = manager->Pools().front()->usedObjets.front()->GetComponent<FX>();
    EXPECT_EQ(fx->GetTransform().GetParent(), nullptr);
    EXPECT_TRUE(fx->particles->IsPlaying());
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(FXTest, StopAndPlayParticlesSkipEmptySlots) {
    FX* fx = MakeTemplate()->PlayInstance();
    // StopParticles and PlayParticles both walk the array with its null slot. The checks read
    // IsEmitting, since a stopped system may still have live particles.
    fx->StopParticles();
    for (ParticleSystem* p : PartsOf(*fx)) EXPECT_FALSE(p->IsEmitting());
    fx->PlayParticles();
    for (ParticleSystem* p : PartsOf(*fx)) EXPECT_TRUE(p->IsEmitting());
    // Particles appear as time passes, so one frame has to run before the count can rise above
    // zero.
    world.Step(kFrame);
    EXPECT_GT(fx->particles->particleCount(), 0);
    EXPECT_TRUE(world.Errors().empty());
}

// ---- Placement ---------------------------------------------------------------------------------

enum class Where { None, Spawner, Other, Default };

// The parent and the source of the placement are separate columns because they can differ: in
// spawner_and_parent the instance hangs under Other but stands where Spawner is.
struct PlaceCase {
    const char* name;
    Where spawner;  // given as spawnerObj: None or Spawner
    bool other;     // otherParent given
    bool withDefault;
    Where parent;
    Where placedAt;  // whose world position and rotation the instance takes
};

class FXPlacement : public FXTest, public ::testing::WithParamInterface<PlaceCase> {
protected:
    // Inputs and expectations share this mapping. None gives null, which means "not passed" for an
    // argument, "no parent" for the expected parent and "world origin" for the expected placement.
    Transform* Of(Where w) {
        switch (w) {
            case Where::Spawner:
                return &spawner->GetTransform();
            case Where::Other:
                return &other->GetTransform();
            case Where::Default:
                return &fallback->GetTransform();
            case Where::None:
                break;
        }
        return nullptr;
    }
    SceneObject* Placed(const char* name, Vector3 position, float yaw) {
        SceneObject* o = world.Make(name);
        o->GetTransform().SetPositionAndRotation(position, Quaternion::Euler(0, yaw, 0));
        return o;
    }
    // These initializers run after the FXTest base is built, so the world exists, but before
    // SetUp. The three objects differ in position and yaw, so an instance placed by the wrong one
    // fails the comparison.
    SceneObject* spawner = Placed("Spawner", {2, 0, 3}, 90);
    SceneObject* other = Placed("Other", {-5, 0, 0}, -30);
    SceneObject* fallback = Placed("Default", {0, 0, 7}, 45);
};

TEST_P(FXPlacement, ParentDefaultsToTheSpawnerAndTheInstanceTakesItsPlacement) {
    const PlaceCase& c = GetParam();
    FX* fxTemplate = MakeTemplate();
    if (c.withDefault) fxTemplate->defaultSpawningCont = Of(Where::Default);
    FX* fx = fxTemplate->PlayInstance(Of(c.spawner), c.other ? Of(Where::Other) : nullptr);
    Transform& placement = fx->GetTransform();
    EXPECT_EQ(placement.GetParent(), Of(c.parent));
    // World values are compared. In spawner_and_parent the instance must stand at (2, 0, 3); one
    // left at its parent's origin would be at (-5, 0, 0). Only the "nothing" case reaches the else
    // branch.
    if (Transform* at = Of(c.placedAt)) {
        EXPECT_TRUE(Near(placement.Position(), at->Position()));
        EXPECT_TRUE(Near(placement.Rotation(), at->Rotation()));
    } else {
        EXPECT_TRUE(Near(placement.Position(), Vector3::Zero()));
        EXPECT_TRUE(Near(placement.Rotation(), Quaternion::Identity()));
    }
    EXPECT_TRUE(world.Errors().empty());
}

// The rows spell out an order of precedence. Placement comes from the spawner, else the template's
// default, else the other parent, else the world origin. The parent is the other parent when
// given, and otherwise the object that supplied the placement.
INSTANTIATE_TEST_SUITE_P(
    Cases, FXPlacement,
    ::testing::Values(
        // A shield: follows the character it was played on.
        PlaceCase{"spawner_only", Where::Spawner, false, false, Where::Spawner, Where::Spawner},
        // A hit: stays where it started, under another parent.
        PlaceCase{"spawner_and_parent", Where::Spawner, true, false, Where::Other, Where::Spawner},
        PlaceCase{"spawner_beats_default", Where::Spawner, false, true, Where::Spawner, Where::Spawner},
        PlaceCase{"default_spawner", Where::None, false, true, Where::Default, Where::Default},
        PlaceCase{"default_spawner_and_parent", Where::None, true, true, Where::Other, Where::Default},
        PlaceCase{"nothing", Where::None, false, false, Where::None, Where::None},
        // A parent and no spawner at all: nothing to copy, the instance sits at the parent's origin.
        PlaceCase{"parent_only", Where::None, true, false, Where::Other, Where::Other}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Camera trigger ----------------------------------------------------------------------------

struct CameraCase {
    const char* name;
    const char* trigger;
    bool isMain;
    bool withReceiver;
    // True only in the row that has a trigger, a main camera and a receiver. Each other row takes
    // away exactly one of the three, so a failure points to one condition.
    bool shakes;
};

class FXCamera : public FXTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(FXCamera, TriggerReachesOnlyTheMainCamerasReceiver) {
    const CameraCase& c = GetParam();
    FX* fxTemplate = MakeTemplate();
    fxTemplate->cameraTrigger = c.trigger;
    Animator* camera = MakeCamera(c.isMain, c.withReceiver);
    fxTemplate->PlayInstance();
    // The camera's controller knows "Shake" in these rows, so a false result means that the
    // trigger was not sent, not that the parameter was missing.
    EXPECT_EQ(camera->GetBool("Shake"), c.shakes);
    EXPECT_TRUE(world.Errors().empty());
    // A camera or receiver that is absent is a normal setup for an effect, so it must not even log
    // a warning.
    EXPECT_TRUE(world.log().Texts(Engine::LogLevel::Warning).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FXCamera,
                         ::testing::Values(CameraCase{"main_camera", "Shake", true, true, true},
                                           CameraCase{"no_trigger", "", true, true, false},
                                           CameraCase{"not_main", "Shake", false, true, false},
                                           CameraCase{"no_receiver", "Shake", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FXTest, ReceiverWithoutAnAnimatorIsAFault) {
    // This object has no Camera component. The receiver is called directly, so no effect or main
    // camera lookup is involved.
    SceneObject* o = world.Make("Camera");
    auto* receiver = o->AddComponent<FXCamAnimator>();
    EXPECT_THROW(receiver->Trigger("Shake"), std::runtime_error);
    // MakeCamera builds a second object with a receiver of its own; only its animator is borrowed.
    // The receiver that threw then works, so the failure leaves nothing behind in it.
    Animator* animator = MakeCamera();
    receiver->animator = animator;
    receiver->Trigger("Shake");
    EXPECT_TRUE(animator->GetBool("Shake"));
}

}  // namespace
}  // namespace Vantu::Toolkit
