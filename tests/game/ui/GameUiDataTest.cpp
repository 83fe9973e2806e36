// The game's UI components read from data: the progress bar with its marker template and
// markers, a health bar's parts.
#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "game/ui/UICharacterHp.h"
#include "game/ui/UILevelSectionsProgression.h"
#include "game/ui/UITeamColor.h"
#include "platform/data/AssetDatabase.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace {

// Loads a scene whose progress bar names its marker template by path, then checks that each
// reference in the data came out as a live pointer to the right object. No frame is stepped, so
// the checks see the state that loading alone leaves.
TEST(GameUiData, TheProgressBarAndItsMarkersAreAuthoredInData) {
    EnsureGameTypes();
    Engine::Testing::TestWorld world;
    // The folder does not exist, so the content comes from the AddFile calls, whose paths must
    // match the ones used by LoadScene and by the "template" field below.
    Engine::AssetDatabase assets("/nonexistent");
    // The ids "anim" and "txt" name components of the marker, while "level" names a whole child
    // object, which starts inactive.
    assets.AddFile("templates/Marker.json", R"({"template": {"name": "Marker", "components": [
        {"type": "Animator", "id": "anim"}, {"type": "TextWrapper", "id": "txt"},
        {"type": "UISection", "fields": {"anim": {"ref": "anim"}, "levelTxt": {"ref": "txt"},
                                         "levelCont": {"ref": "level"}}}],
      "children": [{"name": "Level", "id": "level", "active": false}]}})");
    assets.AddFile("scenes/S.json", R"({"scene": [{"name": "Progress", "components": [
        {"type": "UILevelSectionsProgression", "fields": {"startSection": {"ref": "start"},
          "sectionTemplate": {"template": "templates/Marker.json"}, "sectionsCont": {"ref": "cont"}}}],
      "children": [
        {"name": "Start", "components": [{"type": "UISection", "id": "start"}]},
        {"name": "Sections", "id": "cont"}]}]})");
    auto roots = assets.LoadScene("scenes/S.json", world.runtime());
    // An ASSERT, not an EXPECT: roots[0] is read next and must exist.
    ASSERT_EQ(roots.size(), 1u);
    auto* progress = roots[0]->GetComponent<UILevelSectionsProgression>();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(progress->startSection);
    EXPECT_EQ(progress->startSection->GetObjectName(), "Start");
    ASSERT_TRUE(progress->sectionsCont);
    // The id "cont" sits on the object, but the field holds one of its components, hence the step
    // through GetSceneObject(); levelCont below holds the object itself.
    EXPECT_EQ(progress->sectionsCont->GetSceneObject().GetName(), "Sections");
    ASSERT_TRUE(progress->sectionTemplate);
    const UISection& marker = *progress->sectionTemplate;
    ASSERT_TRUE(marker.anim);
    ASSERT_TRUE(marker.levelTxt);
    ASSERT_TRUE(marker.levelCont);
    EXPECT_EQ(marker.levelCont->GetName(), "Level");
    // The data lists no sections, and loading the template must not add a marker to the list.
    EXPECT_TRUE(progress->sections.empty());
}

TEST(GameUiData, AHealthBarsPartsAreAuthoredInData) {
    EnsureGameTypes();
    Engine::Testing::TestWorld world;
    Engine::AssetDatabase assets("/nonexistent");
    // References cross the hierarchy both ways: the bar's UICharacterHp points up to "hp" on the
    // fighter and down to "gauge" on its child, which appears later in the text.
    assets.AddFile("scenes/S.json", R"({"scene": [{"name": "Fighter", "components": [
        {"type": "Damageable", "id": "hp", "fields": {"initHp": 10}}, {"type": "TeamHandler", "id": "team"}],
      "children": [{"name": "HpBar", "components": [{"type": "Canvas"},
          {"type": "UICharacterHp", "fields": {"damageable": {"ref": "hp"}, "gauge": {"ref": "gauge"},
                                               "cont": {"ref": "bar"}}}],
        "children": [{"name": "Bar", "id": "bar", "components": [{"type": "RectTransform"},
            {"type": "Image", "id": "fill"},
            {"type": "UIIncrementableGauge", "id": "gauge", "fields": {"gaugeImage": {"ref": "fill"}}},
            {"type": "UITeamColor", "fields": {"team": {"ref": "team"}, "graphic": {"ref": "fill"}}}]}]}]}]})");
    auto roots = assets.LoadScene("scenes/S.json", world.runtime());
    ASSERT_EQ(roots.size(), 1u);
    Engine::Transform* holder = roots[0]->GetTransform().Find("HpBar");
    ASSERT_NE(holder, nullptr);
    auto* hp = holder->GetSceneObject().GetComponent<UICharacterHp>();
    ASSERT_NE(hp, nullptr);
    // Compares addresses, so an equal but separate Damageable would fail.
    EXPECT_EQ(hp->damageable.Get(), roots[0]->GetComponent<Damageable>());
    ASSERT_TRUE(hp->gauge);
    ASSERT_TRUE(hp->cont);
    EXPECT_EQ(hp->cont->GetName(), "Bar");
    auto* color = hp->cont->GetComponent<UITeamColor>();
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->team.Get(), roots[0]->GetComponent<TeamHandler>());
    // The tint goes to the same Image that the gauge names as "fill", here on Bar itself.
    EXPECT_EQ(color->graphic.Get(), hp->cont->GetComponent<Engine::Image>());
}

}  // namespace
