// The game drawn offscreen and read back by pixels: what a player would see where the game
// says things are.
#include <gtest/gtest.h>

#include "FrontendTestSupport.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace {

using FrontendTesting::OffscreenGame;
using FrontendTesting::Shaded;

const Engine::Color kFloor(0.55f, 0.6f, 0.55f);  // assets/materials/Floor.json

TEST(FrontendOffscreenScene, WarmUpShowsTheFloorAtTheCentreAndThePlayerInItsTeamColour) {
    OffscreenGame game(7);
    game.Frames(30);
    ASSERT_EQ(game.frame.width, 540);
    ASSERT_EQ(game.frame.height, 960);

    Character* player = game.scene.PlayerCharacter();
    ASSERT_NE(player, nullptr);
    // The body's colour as the game set it (the team's material), read through the renderer.
    Engine::ShapeRenderer* body = nullptr;
    for (auto* r : player->GetSceneObject().GetComponentsInChildren<Engine::ShapeRenderer>())
        if (r->shape.kind == Engine::RenderShapeKind::Capsule) body = r;
    ASSERT_NE(body, nullptr);
    const Engine::Color team = body->MainColor();
    ASSERT_TRUE(game.scene.core->def);
    EXPECT_TRUE(Shaded(team, game.scene.core->def->teams[0].material->color, 0.01f))
        << "the player's body is not in team 0's colour";

    // Mid-height of the body, a little to the side of the facing mark on top.
    const SDL_FPoint at =
        game.PixelOf(player->GetTransform().Position() + Engine::Vector3(0.25f, 0.9f, 0.0f));
    ASSERT_GE(at.x, 0);
    const Engine::Color pixel = game.At(at);
    EXPECT_TRUE(Shaded(pixel, team)) << "pixel (" << at.x << ", " << at.y << ") is " << pixel.r << " "
                                     << pixel.g << " " << pixel.b;
    EXPECT_FALSE(Shaded(pixel, kFloor));

    // The arena's centre: the middle of the top of the section's widest flat box (its floor).
    const Engine::ShapeRenderer* floor = nullptr;
    for (auto* r :
         game.scene.core->dynamicCont->GetSceneObject().GetComponentsInChildren<Engine::ShapeRenderer>())
        if (r->shape.kind == Engine::RenderShapeKind::Box &&
            (!floor || r->shape.size.x * r->shape.size.z > floor->shape.size.x * floor->shape.size.z))
            floor = r;
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(Shaded(floor->MainColor(), kFloor, 0.01f));
    const Engine::Vector3 top = floor->GetTransform().TransformPoint(
        floor->shape.offset + Engine::Vector3(0.0f, floor->shape.size.y / 2, 0.0f));
    const SDL_FPoint mid = game.PixelOf(top);
    ASSERT_GE(mid.x, 0);
    const Engine::Color centre = game.At(mid);
    EXPECT_TRUE(Shaded(centre, kFloor))
        << "(" << mid.x << ", " << mid.y << ") is " << centre.r << " " << centre.g << " " << centre.b;
}

TEST(FrontendOffscreenScene, AFightDrawsProjectileTrailsInTheirColours) {
    OffscreenGame game(3);
    game.Frames(2);
    ASSERT_NE(game.app, nullptr);
    game.app->Go();
    // The teams start apart; run until a trail has a visible ribbon in front of the camera.
    Engine::RenderWorld& world = game.scene.Runtime().GetService<Engine::RenderWorld>();
    bool checked = false;
    for (int frame = 0; frame < 600 && !checked; ++frame) {
        game.Frames(1);
        for (Engine::TrailRenderer* trail : world.Trails()) {
            const auto points = trail->Points();
            if (points.size() < 3) continue;
            // Well behind the projectile, so that its own body is not what is seen there.
            const Engine::Vector3 head = trail->GetTransform().Position();
            size_t k = points.size();
            while (k > 0 && Engine::Vector3::Distance(points[k - 1].position, head) < 0.8f) --k;
            if (k < 2) continue;
            const Engine::Vector3 mid =
                Engine::Vector3::Lerp(points[k - 1].position, points[k - 2].position, 0.5f);
            // Alone there: no other trail (a burst fires along one line) and no effect particle.
            bool alone = true;
            for (Engine::TrailRenderer* other : world.Trails())
                if (other != trail)
                    for (const auto& q : other->Points())
                        alone = alone && Engine::Vector3::Distance(q.position, mid) > 1.0f;
            for (Engine::ParticleSystem* ps : world.ParticleSystems())
                for (const auto& q : ps->Particles())
                    alone = alone && Engine::Vector3::Distance(q.position, mid) > 1.0f;
            if (!alone) continue;
            const SDL_FPoint p = game.PixelOf(mid);
            if (p.x < 2 || p.y < 2 || p.x > 537 || p.y > 957) continue;
            const float t = 0.5f * (points[k - 1].age + points[k - 2].age) / trail->time;
            const Engine::Color colour = trail->colorGradient.Evaluate(t) * trail->MainColor();
            if (colour.a < 0.3f) continue;
            // The same frame drawn without this trail gives what the ribbon is blended over.
            const Frontend::Image with = game.frame;
            trail->SetEnabled(false);
            game.window->DrawOnly();
            const Frontend::Image without = game.window->Capture();
            trail->SetEnabled(true);
            const int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
            const Engine::Color under = without.At(x, y);
            const Engine::Color expected = Engine::Color::Lerp(under, colour, colour.a);
            const Engine::Color seen = with.At(x, y);
            EXPECT_NEAR(seen.r, expected.r, 0.03f);
            EXPECT_NEAR(seen.g, expected.g, 0.03f);
            EXPECT_NEAR(seen.b, expected.b, 0.03f);
            EXPECT_GT(std::abs(seen.r - under.r) + std::abs(seen.g - under.g) + std::abs(seen.b - under.b),
                      0.05f)
                << "the trail does not show at (" << x << ", " << y << ")";
            checked = true;
            break;
        }
    }
    EXPECT_TRUE(checked) << "no projectile trail was drawn in ten seconds of the fight";
}

struct DragCase {
    const char* name;
    float dx, dy;          // window pixels, y down
    float worldX, worldZ;  // expected sign of the movement on the ground
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class FrontendScriptedDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(FrontendScriptedDrag, MovesThePlayerInTheDraggedDirection) {
    const DragCase& c = GetParam();
    OffscreenGame game(11);
    game.Frames(2);
    ASSERT_NE(game.app, nullptr);
    game.app->Go();
    game.Frames(2);
    Character* player = game.scene.PlayerCharacter();
    ASSERT_NE(player, nullptr);
    const Engine::Vector3 start = player->GetTransform().Position();
    const double t0 = game.scene.Runtime().RealTime();
    char text[256];
    std::snprintf(text, sizeof text, "%.3f down 270 700\n%.3f move %.0f %.0f\n%.3f up\n", t0 + 0.05,
                  t0 + 0.15, 270 + c.dx, 700 + c.dy, t0 + 0.75);
    game.window->SetScript(Frontend::InputScript::Parse(text));
    game.Frames(45);
    const Engine::Vector3 moved = player->GetTransform().Position() - start;
    EXPECT_GT(moved.x * c.worldX + moved.z * c.worldZ, 1.0f)
        << "moved by (" << moved.x << ", " << moved.z << ")";
    EXPECT_LT(std::abs(moved.x * c.worldZ - moved.z * c.worldX), 0.5f)
        << "moved by (" << moved.x << ", " << moved.z << ")";
}

INSTANTIATE_TEST_SUITE_P(Directions, FrontendScriptedDrag,
                         ::testing::Values(DragCase{"Right", 120, 0, 1, 0}, DragCase{"Up", 0, -120, 0, 1},
                                           DragCase{"Left", -120, 0, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
