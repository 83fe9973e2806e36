// The device utilities as a scene file carries them: their settings read from data, the pause
// events wired to the frame-rate counter's call, and the editor-only texture import asset.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/data/AssetDatabase.h"
#include "platform/data/DataError.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/device/DirectoryTextureImportConf.h"
#include "toolkit/device/FpsCounter.h"
#include "toolkit/device/PauseController.h"
#include "toolkit/device/ScreenAutorotation.h"

namespace Vantu::Toolkit {
namespace {

using Engine::SceneObject;
using ::testing::IsEmpty;

// The counter shows while the game is paused: both pause events toggle it.
constexpr const char* kScene = R"({"scene": [
  {"name": "Pause", "components": [{"type": "PauseController", "fields": {
      "autoResume": true, "resumingCountdown": 1,
      "onGamePaused": [{"target": {"ref": "fps"}, "methodName": "ToggleVisibility"}],
      "onGameResumed": [{"target": {"ref": "fps"}, "methodName": "ToggleVisibility"}]}}]},
  {"name": "Fps", "components": [{"type": "FpsCounter", "id": "fps", "fields": {
      "refreshRate": 0.5, "targetText": {"ref": "label"}}}]},
  {"name": "Label", "components": [{"type": "Text", "id": "text"}, {"type": "TextWrapper", "id": "label"}]},
  {"name": "Rotation", "components": [{"type": "ScreenAutorotation"}]}]})";

// Looks at the roots alone, not at their children, and stops at the first one with the given name,
// so a second root of the same name is never reached. When no root has the name the result is
// null, which the caller has to check before using it.
template <class T>
T* Find(const std::vector<SceneObject*>& roots, const std::string& name) {
    for (SceneObject* root : roots)
        if (root->GetName() == name) return root->GetComponent<T>();
    return nullptr;
}

TEST(DeviceDataTest, AScenesPauseEventsShowAndHideTheCounter) {
    // Comes before the load because the scene names its toolkit components by string.
    EnsureToolkitTypes();
    Engine::Testing::TestWorld world;
    // The root directory is a dummy; the scene text comes from AddFile.
    Engine::AssetDatabase assets("/nonexistent");
    assets.AddFile("scenes/Device.json", kScene);
    // The pause object is listed first and refers to "fps", which comes later in the array, just
    // as the counter refers to the later "label". The load therefore has to settle references
    // whatever order the objects stand in.
    const std::vector<SceneObject*> roots = assets.LoadScene("scenes/Device.json", world.runtime());
    auto* pause = Find<PauseController>(roots, "Pause");
    auto* fps = Find<FpsCounter>(roots, "Fps");
    auto* text = Find<Engine::Text>(roots, "Label");
    // An assert, not an expect, since the lines below dereference these pointers.
    ASSERT_TRUE(pause && fps && text && Find<ScreenAutorotation>(roots, "Rotation"));
    EXPECT_TRUE(pause->autoResume);
    EXPECT_EQ(pause->resumingCountdown, 1);
    EXPECT_FALSE(fps->startVisible) << "hidden unless the data says otherwise";
    EXPECT_EQ(fps->refreshRate, 0.5f);

    // The first frame runs the counter's start hook, which hides it. Both events only toggle, so
    // this hidden start is what makes pausing show the counter and resuming hide it.
    world.Step(0.25);
    EXPECT_FALSE(fps->GetSceneObject().ActiveSelf());
    // Without a started game the pause notification below would do nothing.
    pause->StartGame();
    world.runtime().NotifyPause(true);
    EXPECT_TRUE(fps->GetSceneObject().ActiveSelf()) << "shown by onGamePaused";
    // Three frames add up to 0.75 s. After two the sum is 0.5, which is not yet more than the
    // refresh rate, so the third frame is the first to write: 3 / 0.75 = 4.
    world.Steps(3, 0.25);
    EXPECT_EQ(text->text, "4");
    world.runtime().NotifyPause(false);
    EXPECT_TRUE(fps->GetSceneObject().ActiveSelf()) << "still counting down";
    // The countdown is 1 s. Four frames reach exactly 1.0 s and leave it running; the fifth, at
    // 1.25 s, ends it and raises onGameResumed.
    world.Steps(5, 0.25);
    EXPECT_FALSE(fps->GetSceneObject().ActiveSelf()) << "hidden by onGameResumed";
    EXPECT_FALSE(pause->Paused());
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST(DeviceDataTest, TheTextureImportSettingsLoadAsAnAssetWithoutFields) {
    EnsureToolkitTypes();
    Engine::AssetDatabase assets("/nonexistent");
    assets.AddFile("textures/ui/Import.json", R"({"type": "DirectoryTextureImportConf"})");
    assets.AddFile("textures/fx/Import.json", R"({"type": "DirectoryTextureImportConf", "fields": {}})");
    // A field the type does not have is refused when the asset is loaded, while missing or empty
    // fields are both accepted.
    assets.AddFile("textures/bad/Import.json",
                   R"({"type": "DirectoryTextureImportConf", "fields": {"maxSize": 512}})");
    EXPECT_EQ(assets.Load<DirectoryTextureImportConf>("textures/ui/Import.json").GetAssetPath(),
              "textures/ui/Import.json");
    EXPECT_NO_THROW(assets.Load<DirectoryTextureImportConf>("textures/fx/Import.json"));
    EXPECT_THROW(assets.Load<DirectoryTextureImportConf>("textures/bad/Import.json"), Engine::DataError);
}

}  // namespace
}  // namespace Vantu::Toolkit
