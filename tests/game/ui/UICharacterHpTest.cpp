// A character's health bar on the UI layer: it starts on the health ratio, follows hits and heals
// through the gauge, hides while the character is dead and comes back with a respawn, takes the
// team's UI colour, stays over the character on the screen, catches no touch, and its canvas
// joins and leaves the UI system with the character (copies, pooled copies, templates).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "HpBarFixture.h"
#include "platform/data/Instantiate.h"
#include "platform/input/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/characters/CombatFixture.h"
#include "toolkit/ui/UIUtils.h"

namespace {

using CombatTesting::CombatScene;
using Engine::Vector3;
using HpBarTesting::HpBar;
using Vantu::Toolkit::Pooling::PoolsManager;

/// The combat arena with a camera, its character template carrying the bar, and team colours.
struct BarScene : CombatScene {
    Engine::Camera* camera = nullptr;

    BarScene() {
        HpBarTesting::AddHpBar(*characterTemplate);
        camera = HpBarTesting::AddCamera(*world.Make("Camera"));
        const Engine::Color colors[] = {{0.2f, 0.4f, 1, 1}, {1, 0.2f, 0.2f, 1}, {0.2f, 1, 0.3f, 1}};
        for (size_t i = 0; i < def.teams.size(); ++i) def.teams[i].uiColor = colors[i];
    }
    Engine::UiSystem& Ui() { return world.runtime().GetService<Engine::UiSystem>(); }
    bool Listed(const Engine::Canvas* canvas) {
        Ui().UpdateLayout();
        const auto& all = Ui().Canvases();
        return std::find(all.begin(), all.end(), canvas) != all.end();
    }
    /// Where the character's bar should stand: the screen point 2.4 above its feet, in pixels.
    Engine::Vector2 Expected(const Character& c) const {
        const Vector3 v = camera->WorldToViewportPoint(c.GetTransform().Position() + Vector3(0, 2.4f, 0));
        return {v.x * static_cast<float>(Engine::Screen::Width()),
                v.y * static_cast<float>(Engine::Screen::Height())};
    }
};

TEST(UICharacterHp, StartsOnTheHealthRatioThenFollowsHitsAndHeals) {
    BarScene s;
    Character* c = s.Spawn(0, {0, 0, 0});
    c->damageable->SetCurrentHp(50);  // before the first frame: the start hook reads it
    s.world.Step();
    const HpBar bar = HpBar::Of(*c);
    ASSERT_NE(bar.gauge, nullptr);
    EXPECT_EQ(bar.gauge->CurrentValue(), 0.5f) << "no rise from 0";
    EXPECT_EQ(bar.fill->fillAmount, 0.5f);

    c->damageable->TakeDamages(30, &c->GetSceneObject(), nullptr, true);
    s.world.Steps(2);
    EXPECT_EQ(bar.gauge->targetValue, 0.2f);
    EXPECT_GT(bar.fill->fillAmount, 0.2f) << "it moves there at its speed";
    s.world.Steps(10);
    EXPECT_FLOAT_EQ(bar.fill->fillAmount, 0.2f);

    c->damageable->Heal(40);
    s.world.Steps(12);
    EXPECT_FLOAT_EQ(bar.fill->fillAmount, 0.6f);
    EXPECT_TRUE(s.world.Errors().empty());
}

TEST(UICharacterHp, ADeadCharacterHidesItsBarAndARespawnBringsItBack) {
    BarScene s;
    Character* killer = s.Spawn(1, {5, 0, 0});
    Character* c = s.Spawn(0, {0, 0, 0});
    s.world.Step();
    const HpBar bar = HpBar::Of(*c);
    ASSERT_NE(bar.bar, nullptr);
    EXPECT_TRUE(bar.bar->ActiveInHierarchy());

    c->damageable->TakeDamages(100000, &killer->GetSceneObject(), killer, true);
    s.world.Step();
    EXPECT_FALSE(bar.bar->ActiveSelf()) << "cont hidden at 0 hit points";
    EXPECT_TRUE(bar.holder->ActiveInHierarchy()) << "the bar's canvas stays, to bring it back";
    EXPECT_TRUE(s.Listed(bar.canvas));
    s.world.Steps(30);
    EXPECT_FALSE(bar.bar->ActiveSelf());

    c->Respawn();
    s.world.Step();
    EXPECT_TRUE(bar.bar->ActiveSelf());
    EXPECT_EQ(bar.gauge->targetValue, 1.0f);
    EXPECT_TRUE(s.world.Errors().empty());
}

TEST(UICharacterHp, TheFillTakesTheTeamsUiColourAndKeepsItsAlpha) {
    BarScene s;
    Character* c = s.Spawn(1, {0, 0, 0});
    const HpBar bar = HpBar::Of(*c);
    bar.fill->color.a = 0.75f;
    s.world.Step();
    EXPECT_EQ(bar.fill->color, Engine::Color(1, 0.2f, 0.2f, 0.75f));
    c->SetTeam(2);
    s.world.Step();
    EXPECT_EQ(bar.fill->color, Engine::Color(0.2f, 1, 0.3f, 0.75f)) << "a later team shows at the next tick";
    EXPECT_EQ(bar.back->color, HpBarTesting::kBackColor) << "the back keeps its own";
}

TEST(UICharacterHp, TheBarStaysOverTheCharacterOnTheScreen) {
    BarScene s;
    Character* c = s.Spawn(0, {-3, 0, 2});
    s.world.Step();
    const HpBar bar = HpBar::Of(*c);
    for (const Vector3 to : {Vector3(-3, 0, 2), Vector3(4, 0, -1), Vector3(0, 0, 6)}) {
        c->GetTransform().SetPosition(to);
        c->GetTransform().SetForward({1, 0, 1});  // a character turns to aim: the bar does not
        s.world.Step();
        const Engine::Vector2 at = s.Expected(*c);
        const auto corners = bar.barRect->GetWorldCorners();
        // Bottom centre on the point; 84 x 16 canvas units are 84 x 16 pixels on the default screen.
        EXPECT_NEAR((corners[0].x + corners[3].x) / 2, at.x, 0.01f);
        EXPECT_NEAR(corners[0].y, at.y, 0.01f);
        EXPECT_NEAR(corners[3].x - corners[0].x, 84.0f, 0.01f);
        EXPECT_NEAR(corners[1].y - corners[0].y, 16.0f, 0.01f);
    }
}

TEST(UICharacterHp, TheBarCatchesNoTouch) {
    BarScene s;
    s.world.Make("EventSystem")->AddComponent<Engine::EventSystem>();
    Character* c = s.Spawn(0, {0, 0, 0});
    s.world.Step();
    const auto corners = HpBar::Of(*c).barRect->GetWorldCorners();
    const Engine::Vector2 middle((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    std::vector<Engine::RaycastResult> hits;
    Engine::EventSystem::Current()->RaycastAll(middle, hits);
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(Vantu::Toolkit::UIUtils::IsInputBlocked(middle));
}

TEST(UICharacterHp, TheBarsCanvasComesAndGoesWithItsCharacter) {
    BarScene s;
    // A pooled fighter: the template marked so, copies handed out and back by the pools.
    std::unique_ptr<Engine::SceneObject> pooledRoot = Engine::CopyDetached(*s.characterTemplateRoot);
    pooledRoot->AddComponent<Vantu::Toolkit::Pooling::PooledObject>();
    Character& pooledTemplate = *pooledRoot->GetComponent<Character>();

    Character* copy = s.Spawn(0, {0, 0, 0});
    Character* pooled =
        PoolsManager::InstantiateTemplate(pooledTemplate, &s.characters->GetTransform(), Vector3(3, 0, 0),
                                          Engine::Quaternion(0, 0, 0, 0), true);
    pooled->SetTeam(1);
    s.world.Step();
    const HpBar copyBar = HpBar::Of(*copy);
    const HpBar pooledBar = HpBar::Of(*pooled);
    EXPECT_TRUE(s.Listed(copyBar.canvas));
    EXPECT_TRUE(s.Listed(pooledBar.canvas));
    EXPECT_FALSE(s.Listed(HpBar::Of(*s.characterTemplate).canvas)) << "a template is never on the screen";
    EXPECT_EQ(s.Ui().Canvases().size(), 2u);
    for (const Engine::Canvas* canvas : s.Ui().Canvases())
        EXPECT_EQ(canvas->Graphics().size(), 2u) << "a back and a fill each";

    // Killed, handed back, handed out again: the same canvas leaves and comes back.
    pooled->damageable->TakeDamages(100000, &copy->GetSceneObject(), copy, true);
    s.world.Step();
    PoolsManager::ReleaseObject(pooled->GetSceneObject());
    EXPECT_FALSE(s.Listed(pooledBar.canvas));
    s.world.Steps(3);
    Character* again =
        PoolsManager::InstantiateTemplate(pooledTemplate, &s.characters->GetTransform(), Vector3(-3, 0, 0),
                                          Engine::Quaternion(0, 0, 0, 0), true);
    ASSERT_EQ(again, pooled) << "the pool hands the same fighter out";
    again->Respawn();
    s.world.Step();
    EXPECT_TRUE(s.Listed(pooledBar.canvas));
    EXPECT_TRUE(pooledBar.bar->ActiveSelf()) << "alive again, its bar shows";

    // Destroyed: both the plain copy's and the pooled one's canvases leave for good.
    Engine::Destroy(&copy->GetSceneObject());
    s.world.Step();
    EXPECT_EQ(s.Ui().Canvases().size(), 1u);
    s.pools->Clear();
    s.world.Steps(2);
    EXPECT_TRUE(s.Ui().Canvases().empty());
    EXPECT_TRUE(s.world.Errors().empty());
}

}  // namespace
