#pragma once
// SoftwarePixels: the UI drawer's own pixel loops for SDL's software renderer, writing straight
// into the 32-bit xRGB surface it renders to. Each loop gives exactly the colours the renderer's
// own call would (its fills and blits use integer formulas, checked against SDL by the tests;
// the unused top byte is left 0), several times faster: the renderer blends a pixel at a time
// through general code, where these loops know the one format and the one operation, four pixels
// at a time where SSE2 is there.
//
// Formulas (per channel; s source, d destination, all 0..255, division truncating):
// - Fill: s (the renderer's opaque fill).
// - Blend: s * a / 255 + d * (255 - a) / 255 (the renderer's blended fill).
// - Coverage, unmodulated (a texture whose alpha is c): c == 0 keeps d, c == 255 writes s, else
//   (s * c >> 8) + (d * (255 - c) >> 8) (the blit of a per-pixel alpha texture).
// - Coverage under an alpha m < 255 (the same texture with an alpha mod): A = c * m / 255, then
//   (A == 255 ? s : s * A / 255) + d * (255 - A) / 255 (the modulating blit).

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace Frontend::SoftwarePixels {

/// The renderer's surface: width x height pixels, pitch pixels from one row to the next, and the
/// rectangle drawing is clipped to.
struct Target {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    SDL_Rect clip{};
};

/// True for the one layout these loops write: 32 bits a pixel, red, green and blue in the low
/// three bytes from the top, the top byte unused (SDL_PIXELFORMAT_RGB888), unlocked.
bool Writable(const SDL_Surface& surface);

/// rect in colour (its alpha ignored), as an opaque fill.
void Fill(const Target& target, const SDL_Rect& rect, SDL_Color color);
/// rect in colour blended by its alpha, as a blended fill.
void Blend(const Target& target, const SDL_Rect& rect, SDL_Color color);
/// A picture of one colour (rgb: 0xRRGGBB) whose w x h coverage values (row after row) are its
/// alpha, at x, y (its top left), under alpha.
void Coverage(const Target& target, int x, int y, const uint8_t* coverage, int w, int h, uint32_t rgb,
              uint8_t alpha);

/// How each pixel of a mesh drawn in one colour came out, read from two draws of it over black
/// and over white: nothing, the blended fill's formula, the per-pixel alpha blit's, or the
/// colour itself. A mesh whose pixels fit none of these is not one (Read says so).
class MeshMask {
public:
    enum Kind : uint8_t { kNone, kBlend, kCoverage, kSolid };

    /// Reads w x h pixels of the two draws (pitch pixels a row) of colour at alpha (1..255);
    /// false when a pixel fits no kind (the mesh overlaps itself, or was drawn another way).
    bool Read(const uint32_t* overBlack, const uint32_t* overWhite, int pitch, int w, int h, SDL_Color color);
    /// Draws the mask with its top left at x, y.
    void Draw(const Target& target, int x, int y) const;

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_ = 0;
    int height_ = 0;
    SDL_Color color_{};
    std::vector<uint8_t> kinds_;  // a Kind per pixel, row after row
};

}  // namespace Frontend::SoftwarePixels
