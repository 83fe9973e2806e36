// The UI drawer's own pixel loops against SDL's software renderer doing the same thing on the same
// surface: every loop must leave exactly the renderer's pixels, over every destination value, for
// every source value and alpha tried, at odd sizes and cut by the clip rectangle.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/SoftwarePixels.h"

namespace {

namespace Pixels = Frontend::SoftwarePixels;

/// Two 256 x 256 xRGB surfaces with the same content: one the renderer draws on, one the loops do.
struct TwoSurfaces {
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* own = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl);

    TwoSurfaces() { Paint(); }
    ~TwoSurfaces() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(sdl);
        SDL_FreeSurface(own);
    }
    TwoSurfaces(const TwoSurfaces&) = delete;
    TwoSurfaces& operator=(const TwoSurfaces&) = delete;

    static uint32_t At(SDL_Surface* s, int x, int y) {
        return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu;
    }
    /// Every destination value in every channel: x is the red, 255 - x the green, the blue
    /// runs with y.
    void Paint() {
        for (SDL_Surface* s : {sdl, own})
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x)
                    static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                        (static_cast<uint32_t>(x) << 16) | (static_cast<uint32_t>(255 - x) << 8) |
                        static_cast<uint32_t>((x + 3 * y) & 255);
    }
    Pixels::Target Target(SDL_Rect clip = {0, 0, 256, 256}) const {
        return {static_cast<uint32_t*>(own->pixels), own->pitch / 4, 256, 256, clip};
    }
    /// The first pixel where the two differ, or empty.
    std::string Difference() {
        SDL_RenderFlush(renderer);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                if (At(sdl, x, y) != At(own, x, y)) {
                    char text[96];
                    std::snprintf(text, sizeof text, "(%d, %d): renderer %06X, own %06X", x, y, At(sdl, x, y),
                                  At(own, x, y));
                    return text;
                }
        return "";
    }
};

TEST(FrontendSoftwarePixels, FillsAndBlendedFillsGiveTheRenderersPixelsForEveryAlpha) {
    TwoSurfaces s;
    // A row per source value (three channels that differ), over the 256 destination values.
    for (int a = 0; a <= 255; ++a) {
        s.Paint();
        for (int y = 0; y < 256; ++y) {
            const SDL_Color c{static_cast<Uint8>(y), static_cast<Uint8>(255 - y), static_cast<Uint8>(y / 2),
                              static_cast<Uint8>(a)};
            const SDL_Rect row{0, y, 256, 1};
            SDL_SetRenderDrawBlendMode(s.renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(s.renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(s.renderer, &row);
            if (a == 255)
                Pixels::Fill(s.Target(), row, c);
            else
                Pixels::Blend(s.Target(), row, c);
        }
        const std::string difference = s.Difference();
        ASSERT_EQ(difference, "") << "alpha " << a;
    }
}

TEST(FrontendSoftwarePixels, OddRectanglesAreCutByTheClipAsTheRenderersAre) {
    TwoSurfaces s;
    const SDL_Rect clip{13, 7, 201, 190};
    SDL_RenderSetClipRect(s.renderer, &clip);
    struct Case {
        SDL_Rect rect;
        SDL_Color color;
    };
    const Case cases[] = {
        {{-20, -5, 57, 33}, {200, 10, 90, 255}}, {{5, 3, 251, 3}, {0, 255, 0, 128}},
        {{100, 100, 1, 1}, {255, 255, 255, 77}}, {{211, 150, 77, 77}, {12, 34, 56, 254}},
        {{14, 180, 199, 99}, {255, 0, 255, 1}},  {{0, 0, 256, 256}, {90, 90, 200, 13}},
    };
    for (const Case& c : cases) {
        SDL_SetRenderDrawBlendMode(s.renderer, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(s.renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRect(s.renderer, &c.rect);
        if (c.color.a == 255)
            Pixels::Fill(s.Target(clip), c.rect, c.color);
        else
            Pixels::Blend(s.Target(clip), c.rect, c.color);
    }
    EXPECT_EQ(s.Difference(), "");
}

// A texture of one colour whose alpha is its coverage (a text run), blitted as the drawer's
// renderer path draws it: unmodulated, or under an alpha mod.
struct CoverageCase {
    const char* name;
    uint32_t rgb;
    uint8_t alpha;
};

void PrintTo(const CoverageCase& c, std::ostream* os) { *os << c.name; }

class FrontendSoftwareCoverage : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(FrontendSoftwareCoverage, GivesTheRenderersBlitForEveryCoverageAndDestination) {
    const CoverageCase& c = GetParam();
    TwoSurfaces s;
    // Coverage down the rows, 256 values; odd sizes and positions cut by the clip at the edges.
    struct Place {
        int x, y, w, h;
        SDL_Rect clip;
    };
    for (const Place& p :
         {Place{0, 0, 256, 256, {0, 0, 256, 256}}, Place{-3, 5, 37, 255, {0, 0, 256, 256}},
          Place{101, -7, 155, 263, {2, 3, 251, 249}}, Place{250, 250, 9, 9, {0, 0, 253, 256}}}) {
        s.Paint();
        std::vector<uint8_t> coverage(static_cast<size_t>(p.w) * static_cast<size_t>(p.h));
        std::vector<uint32_t> argb(coverage.size());
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                // Every value down a column, shifted along the row so neighbours differ.
                const auto value = static_cast<uint8_t>((y + 7 * x) & 255);
                coverage[static_cast<size_t>(y * p.w + x)] = value;
                argb[static_cast<size_t>(y * p.w + x)] = (static_cast<uint32_t>(value) << 24) | c.rgb;
            }
        SDL_Texture* texture =
            SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
        ASSERT_NE(texture, nullptr) << SDL_GetError();
        SDL_UpdateTexture(texture, nullptr, argb.data(), p.w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(texture, c.alpha);
        SDL_RenderSetClipRect(s.renderer, &p.clip);
        const SDL_Rect at{p.x, p.y, p.w, p.h};
        SDL_RenderCopy(s.renderer, texture, nullptr, &at);
        Pixels::Coverage(s.Target(p.clip), p.x, p.y, coverage.data(), p.w, p.h, c.rgb, c.alpha);
        const std::string difference = s.Difference();
        SDL_DestroyTexture(texture);
        ASSERT_EQ(difference, "") << "at " << p.x << ", " << p.y << " size " << p.w << "x" << p.h;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FrontendSoftwareCoverage,
                         ::testing::Values(CoverageCase{"WhiteUnmodulated", 0xFFFFFF, 255},
                                           CoverageCase{"RedUnmodulated", 0xFF0000, 255},
                                           CoverageCase{"MixedUnmodulated", 0x2080C0, 255},
                                           CoverageCase{"WhiteAtNinetyPercent", 0xFFFFFF, 230},
                                           CoverageCase{"MixedAtNinetyPercent", 0x2080C0, 230},
                                           CoverageCase{"MixedAtHalf", 0x7F0181, 128},
                                           CoverageCase{"BlackAtAlmostNone", 0x000000, 1},
                                           CoverageCase{"WhiteAtAlmostAll", 0xFFFFFF, 254}),
                         [](const auto& info) { return std::string(info.param.name); });

// A mesh of one colour (a radial fill's fan and a quad that the renderer fills as a rectangle)
// drawn by the renderer over black and over white: the mask read from the two gives the
// renderer's pixels over anything.
TEST(FrontendSoftwareMeshMask, GivesTheRenderersPixelsOverAnyDestination) {
    for (const Uint8 alpha : {Uint8{255}, Uint8{230}, Uint8{128}, Uint8{1}}) {
        SCOPED_TRACE("alpha " + std::to_string(alpha));
        const SDL_Color colour{200, 40, 120, alpha};
        // A fan round (120.3, 100.6) with four rim points, and a separate upright quad.
        const std::vector<SDL_Vertex> vertices = {
            {{120.3f, 100.6f}, colour, {0, 0}}, {{120.3f, 180.2f}, colour, {0, 0}},
            {{30.7f, 180.2f}, colour, {0, 0}},  {{30.7f, 20.1f}, colour, {0, 0}},
            {{200.9f, 20.1f}, colour, {0, 0}},  {{210, 200}, colour, {0, 0}},
            {{250, 200}, colour, {0, 0}},       {{250, 240}, colour, {0, 0}},
            {{210, 240}, colour, {0, 0}}};
        const std::vector<int> indices = {0, 1, 2, 0, 2, 3, 0, 3, 4, 5, 6, 7, 5, 7, 8};
        const SDL_BlendMode mode = alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        TwoSurfaces s;
        auto drawOver = [&](uint32_t background) {
            SDL_FillRect(s.sdl, nullptr, background);
            SDL_SetRenderDrawBlendMode(s.renderer, mode);
            SDL_RenderGeometry(s.renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
            SDL_RenderFlush(s.renderer);
            const auto* p = static_cast<const uint32_t*>(s.sdl->pixels);
            return std::vector<uint32_t>(p, p + 256 * (s.sdl->pitch / 4));
        };
        const std::vector<uint32_t> black = drawOver(0), white = drawOver(0xFFFFFF);
        Pixels::MeshMask mask;
        ASSERT_TRUE(mask.Read(black.data(), white.data(), s.sdl->pitch / 4, 256, 256, colour));
        s.Paint();
        SDL_SetRenderDrawBlendMode(s.renderer, mode);
        SDL_RenderGeometry(s.renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        mask.Draw(s.Target(), 0, 0);
        EXPECT_EQ(s.Difference(), "");
    }
}

TEST(FrontendSoftwareMeshMask, RefusesPixelsThatFitNoFormula) {
    const SDL_Color colour{200, 40, 120, 128};
    // Blended twice over black (a mesh overlapping itself): neither a fill nor a blit of it.
    const uint32_t twiceOverBlack = 0x502040, overWhite = 0xE4A3C3;
    Pixels::MeshMask mask;
    EXPECT_FALSE(mask.Read(&twiceOverBlack, &overWhite, 1, 1, 1, colour));
    const uint32_t nothingBlack = 0, nothingWhite = 0xFFFFFF;
    EXPECT_TRUE(mask.Read(&nothingBlack, &nothingWhite, 1, 1, 1, colour)) << "an untouched pixel fits";
}

}  // namespace
