// The shipped fighters carry their health bars as UI data, wired to their own hit points and
// team, catching no touch; in the game scene every fighter's bar is on the screen, a dead one's
// is hidden, and the bars of a round leave with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HpBarFixture.h"
#include "game/GameTypes.h"
#include "game/app/AppController.h"
#include "game/round/CoreDef.h"
#include "platform/data/AssetDatabase.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/scenario/GameSceneFixture.h"

namespace {

using HpBarTesting::HpBar;

// Judges the bars twice: as data in a fighter's template, then live in a running game scene. The
// template half follows references from one loaded Character and checks where they lead. The scene
// half compares two lists, the canvases reached through the round's characters and those the UI
// system holds, so a canvas that is left behind or missing shows up as a difference. Both halves
// get at a bar's parts through HpBar::Of.
class ShippedHpBar : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedHpBar, IsWiredToItsOwnFighter) {
    EnsureGameTypes();
    Engine::AssetDatabase db{SKIRMISH_ASSETS_DIR};
    Character& c = *db.LoadTemplate("templates/characters/" + GetParam() + ".json").GetComponent<Character>();
    const HpBar bar = HpBar::Of(c);
    ASSERT_NE(bar.canvas, nullptr);
    EXPECT_LT(bar.canvas->sortingOrder, 0) << "behind the game's screens, as the scene it marks";
    EXPECT_NE(bar.holder->GetComponent<Engine::CanvasScaler>(), nullptr);
    ASSERT_NE(bar.hp, nullptr);
    // Compared by identity, since a reference into another fighter would also be set and would
    // pass a plain null check.
    EXPECT_EQ(bar.hp->damageable.Get(), c.damageable.Get());
    EXPECT_EQ(bar.hp->gauge.Get(), bar.gauge);
    // Two nulls would be equal here, so the assert that follows is what makes this match count;
    // the gauge gets its own assert further down.
    EXPECT_EQ(bar.hp->cont.Get(), bar.bar);
    ASSERT_NE(bar.bar, nullptr);
    // Hidden at 0 hit points, cont must not carry the UICharacterHp: it would never come back.
    EXPECT_TRUE(bar.bar->GetTransform().IsChildOf(bar.holder->GetTransform()));
    EXPECT_EQ(bar.bar->GetComponent<UICharacterHp>(), nullptr);

    auto* align = bar.bar->GetComponent<Vantu::Toolkit::UIAlignToWorldTarget>();
    ASSERT_NE(align, nullptr);
    EXPECT_TRUE(align->keepAligned);
    ASSERT_TRUE(align->target);
    EXPECT_TRUE(align->target->IsChildOf(c.GetTransform()));
    // Taken into the fighter's own space, so the 2.4 is a height above its origin wherever the
    // template's root stands.
    const Engine::Vector3 above = c.GetTransform().InverseTransformPoint(align->target->Position());
    EXPECT_EQ(above, Engine::Vector3(0, 2.4f, 0));

    ASSERT_NE(bar.gauge, nullptr);
    ASSERT_NE(bar.fill, nullptr);
    EXPECT_EQ(bar.gauge->gaugeImage.Get(), bar.fill);
    EXPECT_EQ(bar.fill->type, Engine::Image::Type::Filled);
    EXPECT_EQ(bar.fill->fillMethod, Engine::Image::FillMethod::Horizontal);
    EXPECT_GT(bar.gauge->decSpeed, 0.0f);
    EXPECT_GT(bar.gauge->incSpeed, 0.0f);
    auto* color = bar.fill->GetSceneObject().GetComponent<UITeamColor>();
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->team.Get(), c.team.Get());
    EXPECT_EQ(color->graphic.Get(), bar.fill);

    // The true takes in inactive objects too, so a hidden third graphic would break the count.
    const auto graphics = bar.holder->GetComponentsInChildren<Engine::Graphic>(true);
    EXPECT_EQ(graphics.size(), 2u) << "a back and a fill";
    for (const Engine::Graphic* g : graphics)
        EXPECT_FALSE(g->raycastTarget) << g->GetSceneObject().GetName() << " would take touches";
}

// Each value is both the template's file name and, through the lambda, the test's name, so it has
// to keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fighters, ShippedHpBar,
                         ::testing::Values("Rifleman", "Shotgunner", "Marksman", "Gunner"),
                         [](const auto& info) { return info.param; });

// Follows the order of AllCharacters() and skips empty references. The cast only undoes the const
// added in the loop, as HpBar::Of takes a mutable Character.
std::vector<const Engine::Canvas*> BarCanvases(ScenarioTesting::GameScene& g) {
    std::vector<const Engine::Canvas*> out;
    for (const auto& ref : g.core->AllCharacters())
        if (const Character* c = ref.Get()) out.push_back(HpBar::Of(*const_cast<Character*>(c)).canvas);
    return out;
}

/// The live canvases carrying a health bar (the screens' canvases left out).
std::vector<const Engine::Canvas*> ListedBarCanvases(Engine::UiSystem& ui) {
    std::vector<const Engine::Canvas*> out;
    // The UICharacterHp must sit on the canvas's own object; one further down would not count.
    for (const Engine::Canvas* canvas : ui.Canvases())
        if (canvas->GetSceneObject().GetComponent<UICharacterHp>()) out.push_back(canvas);
    return out;
}

TEST(ShippedHpBars, EachFighterOfTheGameSceneShowsItsBarUntilItDiesAndTheBarsLeaveWithTheRound) {
    ScenarioTesting::GameScene g(7);
    g.Step();
    Engine::UiSystem& ui = g.Runtime().GetService<Engine::UiSystem>();
    const std::vector<const Engine::Canvas*> first = BarCanvases(g);
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(ListedBarCanvases(ui).size(), first.size()) << "one canvas a fighter, and no template's";
    for (const auto& ref : g.core->AllCharacters()) {
        const HpBar bar = HpBar::Of(*ref.Get());
        EXPECT_TRUE(bar.bar->ActiveInHierarchy());
        EXPECT_EQ(bar.canvas->Graphics().size(), 2u);
    }

    // The last fighter is the victim and must not be the player, whose death could bring up a
    // revive offer.
    Character& victim = *g.core->AllCharacters().back().Get();
    ASSERT_NE(&victim, g.PlayerCharacter());
    g.core->Go();
    victim.damageable->TakeDamages(100000, &victim.GetSceneObject(), nullptr, true);
    g.Step();
    EXPECT_FALSE(HpBar::Of(victim).bar->ActiveSelf());
    // The canvas itself stays, but both its graphics sit under the hidden part, so it has none to
    // show.
    EXPECT_TRUE(HpBar::Of(victim).canvas->Graphics().empty());

    // Leaving the round warms the next one up: the old fighters' canvases are gone with them.
    g.session.App()->Quit();
    for (int i = 0; i < 3; ++i) g.Step();
    const std::vector<const Engine::Canvas*> next = BarCanvases(g);
    ASSERT_GE(next.size(), 2u);
    EXPECT_EQ(ListedBarCanvases(ui).size(), next.size());
    // Equal sizes alone would accept one old canvas standing in for a new one, so membership is
    // checked as well. The pointers in first may be dead by now and are not used.
    for (const Engine::Canvas* canvas : ListedBarCanvases(ui))
        EXPECT_NE(std::find(next.begin(), next.end(), canvas), next.end())
            << "a canvas of the old round is listed";
    EXPECT_TRUE(g.Errors().empty());
}

}  // namespace
