// A camera intro authored as data for the rig's animator: "Reset" (at Setup) pulls the camera back
// along its line of sight, "Go" (at the round start) glides it to its offset under the rig, while
// the rig itself follows the character. The rig's own position is the follow's, so the intro moves
// the camera below it.
#include <gtest/gtest.h>

#include "game/characters/CamController.h"
#include "game/characters/CombatFixture.h"
#include "platform/animation/AnimatorController.h"
#include "platform/data/AssetDatabase.h"

namespace {

using Engine::Vector3;

constexpr const char* kRig = R"({"type": "AnimatorController", "fields": {
  "parameters": [{"name": "Reset", "type": 3}, {"name": "Go", "type": 3}],
  "states": [
    {"name": "Rest", "length": 0},
    {"name": "Start", "length": 0, "clip": "animation/CameraStart.json"},
    {"name": "Intro", "length": 1.2, "clip": "animation/CameraIntro.json"}],
  "transitions": [
    {"to": "Start", "conditions": [{"parameter": "Reset", "mode": 0}], "canTransitionToSelf": true},
    {"from": "Start", "to": "Intro", "conditions": [{"parameter": "Go", "mode": 0}]}]}})";
constexpr const char* kStart = R"({"type": "AnimationClip", "fields": {"tracks": [
  {"path": "Main Camera", "type": "Transform", "field": "localPosition.y", "curve": {"keys": [{"time": 0, "value": 27}]}},
  {"path": "Main Camera", "type": "Transform", "field": "localPosition.z", "curve": {"keys": [{"time": 0, "value": -18}]}}]}})";
constexpr const char* kIntro = R"({"type": "AnimationClip", "fields": {"tracks": [
  {"path": "Main Camera", "type": "Transform", "field": "localPosition.y",
   "curve": {"keys": [{"time": 0, "value": 27}, {"time": 1.2, "value": 18}]}},
  {"path": "Main Camera", "type": "Transform", "field": "localPosition.z",
   "curve": {"keys": [{"time": 0, "value": -18}, {"time": 1.2, "value": -12}]}}]}})";

struct IntroScene : CombatTesting::CombatScene {
    Engine::AssetDatabase db{SKIRMISH_ASSETS_DIR};
    CamController* cam = nullptr;
    Engine::SceneObject* camera = nullptr;
    Character* player = nullptr;

    IntroScene() {
        db.AddFile("animation/CameraRig.json", kRig);
        db.AddFile("animation/CameraStart.json", kStart);
        db.AddFile("animation/CameraIntro.json", kIntro);
        Engine::SceneObject* rig = world.Make("CameraRig");
        camera = world.Make("Main Camera", rig);
        camera->GetTransform().SetLocalPosition({0, 18, -12});  // the shipped offset
        auto* anim = rig->AddComponent<Engine::Animator>();
        anim->controller = &db.Load<Engine::AnimatorController>("animation/CameraRig.json");
        cam = rig->AddComponent<CamController>();
        cam->anim = anim;
        player = Spawn(0, {10, 0, 5}, "Player");
    }
    Vector3 Offset() const { return camera->GetTransform().LocalPosition(); }
};

TEST(CamIntro, SetupPullsTheCameraBackAndGoGlidesItToItsOffsetWhileTheRigFollows) {
    IntroScene scene;
    scene.world.Step();
    EXPECT_EQ(scene.Offset(), Vector3(0, 18, -12)) << "no intro before the first Setup";

    scene.cam->Setup(scene.player);
    scene.world.Steps(30);  // the warm-up: held back until the round starts
    EXPECT_EQ(scene.Offset(), Vector3(0, 27, -18));

    scene.cam->Go();
    scene.world.Steps(37);  // 0.6 s into the intro
    EXPECT_GT(scene.Offset().y, 18.0f);
    EXPECT_LT(scene.Offset().y, 27.0f);
    scene.world.Steps(36);
    EXPECT_EQ(scene.Offset(), Vector3(0, 18, -12));
    // The rig followed the player meanwhile; the camera hangs at its offset below it.
    const Vector3 rig = scene.cam->GetTransform().Position();
    EXPECT_EQ(rig, Vector3(10, 0, 5));
    EXPECT_EQ(scene.camera->GetTransform().Position(), rig + Vector3(0, 18, -12));

    // The next round's Setup pulls it back again.
    scene.cam->Setup(scene.player);
    scene.world.Step();
    EXPECT_EQ(scene.Offset(), Vector3(0, 27, -18));
    EXPECT_TRUE(scene.world.Errors().empty());
}

}  // namespace
