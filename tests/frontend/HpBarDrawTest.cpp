// The characters' health bars as the UI layer draws them over the scene in an offscreen frame:
// a fill in the team's UI colour on a dark back above each fighter, gone with its canvas, and
// not drawn for a dead fighter.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "FrontendTestSupport.h"
#include "game/ui/HpBarFixture.h"

namespace {

using FrontendTesting::OffscreenGame;
using HpBarTesting::HpBar;

/// The window pixel of a UI point (screen pixels from the bottom left of the view).
SDL_FPoint WindowPixel(const OffscreenGame& game, Engine::Vector3 ui) {
    const SDL_Rect view = game.window->Viewport();
    return {static_cast<float>(view.x) + ui.x, static_cast<float>(view.y + view.h) - ui.y};
}

/// Points of the bar in window pixels: on its fill's middle line at a fraction across, and the
/// middle of its bottom edge.
struct BarPixels {
    const OffscreenGame* game = nullptr;
    std::array<Engine::Vector3, 4> fill, back;
    SDL_FPoint Across(float fraction) const {
        const Engine::Vector3 left = (fill[0] + fill[1]) * 0.5f, right = (fill[2] + fill[3]) * 0.5f;
        return WindowPixel(*game, left + (right - left) * fraction);
    }
    SDL_FPoint Bottom() const { return WindowPixel(*game, (back[0] + back[3]) * 0.5f); }
};
BarPixels PixelsOf(const OffscreenGame& game, const HpBar& bar) {
    return {&game, bar.fill->GetSceneObject().GetComponent<Engine::RectTransform>()->GetWorldCorners(),
            bar.barRect->GetWorldCorners()};
}

bool Near(Engine::Color a, Engine::Color b, float tolerance = 2.5f / 255.0f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Text(Engine::Color c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

TEST(FrontendHpBars, TheUiLayerDrawsEachFightersBarInItsTeamColourAboveIt) {
    OffscreenGame game(7);
    game.Frames(30);
    const CoreDef& def = *game.scene.core->def;
    int drawn = 0;
    for (const auto& ref : game.scene.core->AllCharacters()) {
        Character& c = *ref.Get();
        SCOPED_TRACE(c.GetSceneObject().GetName());
        const HpBar bar = HpBar::Of(c);
        ASSERT_NE(bar.fill, nullptr);
        const BarPixels at = PixelsOf(game, bar);
        const Engine::Color team = def.teams[static_cast<size_t>(c.team->TeamIdx())].uiColor;
        const Engine::Color middle = game.At(at.Across(0.5f));
        EXPECT_TRUE(Near(middle, team)) << "fill is " << Text(middle) << ", not " << Text(team);
        // Its bottom on the point 2.4 above the character's feet, as the scene draws that point.
        const SDL_FPoint head = game.PixelOf(c.GetTransform().Position() + Engine::Vector3(0, 2.4f, 0));
        EXPECT_NEAR(at.Bottom().x, head.x, 0.5f);
        EXPECT_NEAR(at.Bottom().y, head.y, 0.5f);
        ++drawn;
    }
    EXPECT_GE(drawn, 2);

    // Hurt by half: the fill covers the left half, the dark back shows on the right.
    Character& first = *game.scene.core->AllCharacters().front().Get();
    const HpBar bar = HpBar::Of(first);
    const BarPixels at = PixelsOf(game, bar);
    const Engine::Color team = def.teams[static_cast<size_t>(first.team->TeamIdx())].uiColor;
    first.damageable->TakeDamages(first.damageable->InitHp() / 2, &first.GetSceneObject(), nullptr, true);
    game.Frames(20);
    ASSERT_GT(bar.gauge->CurrentValue(), 0.3f);
    ASSERT_LT(bar.gauge->CurrentValue(), 0.7f);
    EXPECT_TRUE(Near(game.At(at.Across(0.25f)), team)) << Text(game.At(at.Across(0.25f)));
    const Engine::Color back = game.At(at.Across(0.75f));
    EXPECT_LT(std::max({back.r, back.g, back.b}), 0.3f) << "back is " << Text(back);

    // Without its canvas, the bar is gone from there: the UI layer drew it, not the scene.
    bar.canvas->SetEnabled(false);
    game.Frames(1);
    EXPECT_FALSE(Near(game.At(at.Across(0.25f)), team, 0.1f)) << Text(game.At(at.Across(0.25f)));
    EXPECT_FALSE(Near(game.At(at.Across(0.75f)), back, 0.02f)) << Text(game.At(at.Across(0.75f)));
    EXPECT_TRUE(game.scene.Errors().empty());
}

TEST(FrontendHpBars, ADeadFightersBarIsNotDrawn) {
    OffscreenGame game(7);
    game.Frames(30);
    Character* victim = nullptr;
    for (const auto& ref : game.scene.core->AllCharacters())
        if (ref.Get() != game.scene.PlayerCharacter()) victim = ref.Get();
    ASSERT_NE(victim, nullptr);
    const HpBar bar = HpBar::Of(*victim);
    const BarPixels at = PixelsOf(game, bar);
    const Engine::Color team =
        game.scene.core->def->teams[static_cast<size_t>(victim->team->TeamIdx())].uiColor;
    // Hurt by half first, so that both the fill and the back show.
    victim->damageable->TakeDamages(victim->damageable->InitHp() / 2, &victim->GetSceneObject(), nullptr,
                                    true);
    game.Frames(20);
    ASSERT_TRUE(Near(game.At(at.Across(0.25f)), team));
    const Engine::Color back = game.At(at.Across(0.75f));
    ASSERT_LT(std::max({back.r, back.g, back.b}), 0.3f) << Text(back);

    victim->damageable->TakeDamages(100000, &victim->GetSceneObject(), nullptr, true);
    game.Frames(2);
    EXPECT_FALSE(bar.bar->ActiveInHierarchy());
    EXPECT_TRUE(bar.canvas->Graphics().empty()) << "nothing left to draw on its canvas";
    EXPECT_FALSE(Near(game.At(at.Across(0.25f)), team, 0.1f))
        << "fill still drawn: " << Text(game.At(at.Across(0.25f)));
    EXPECT_FALSE(Near(game.At(at.Across(0.75f)), back, 0.02f))
        << "back still drawn: " << Text(game.At(at.Across(0.75f)));
    EXPECT_TRUE(game.scene.Errors().empty());
}

}  // namespace
