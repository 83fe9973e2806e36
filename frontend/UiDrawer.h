#pragma once
// UiDrawer: draws the UI model over the scene, into the view the scene is drawn in. Every root
// canvas the UI system lists is drawn in its order (lower sortingOrder first, so higher is in
// front), and inside a canvas its graphics back to front: images as their mesh (coloured, and
// textured with the sprite's PNG when it has one), texts as their laid-out runs in each run's
// colour. Canvas groups' alpha multiplies every colour below them.
//
// Spaces: under a screen-space canvas world units are view pixels from the bottom left, so a
// point (x, y) lands at view pixel (x, height - y); nothing is drawn outside the view (the bars
// of a letterboxed window stay bars).
//
// Caches, so that a steady UI costs no decoding, no rasterising and no allocation:
// - a sprite's PNG is decoded once (SDL2_image) into a texture kept for the sprite; a file that
//   cannot be read is logged once, naming it, and the image is drawn in its plain colours;
// - a text run is rasterised by its font (Font::RenderAlpha) at its size in screen pixels, once
//   per font, size, colour and characters, and kept while it is drawn; runs not drawn for a while are
//   released, so a counter that changes every frame does not grow the cache for ever.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Font.h"

namespace Engine {
class Graphic;
class Image;
class Sprite;
class TextGraphic;
class UiSystem;
}  // namespace Engine

namespace Frontend {

class UiDrawer {
public:
    /// What the caches did so far, for tests and measurements.
    struct Stats {
        /// PNG files decoded (successfully or not).
        int spriteLoads = 0;
        /// Text runs rasterised.
        int runsRasterised = 0;
        /// Text textures held now.
        int textTextures = 0;
        /// Draw calls of the last Draw.
        int drawCalls = 0;
    };

    UiDrawer() = default;
    /// Gives the textures back: destroy the drawer before the renderer it drew with.
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    /// Lays out (UiSystem::UpdateLayout) and draws every root canvas of ui into view (renderer
    /// pixels). The renderer must stay the same from one call to the next.
    void Draw(SDL_Renderer* renderer, Engine::UiSystem& ui, const SDL_Rect& view);

    /// Gives every texture back (the caches start afresh).
    void Release();

    const Stats& GetStats() const { return stats_; }

private:
    // Where a graphic's own space lands in renderer pixels: p = origin + right * x + up * y.
    struct Basis {
        float ox = 0, oy = 0, rx = 0, ry = 0, ux = 0, uy = 0;
        SDL_FPoint operator()(float x, float y) const { return {ox + rx * x + ux * y, oy + ry * x + uy * y}; }
        /// Neither rotated nor mirrored: x runs right and y up the screen.
        bool Upright() const { return ry == 0.0f && ux == 0.0f && rx > 0.0f && uy < 0.0f; }
    };
    struct SpriteTexture {
        SDL_Texture* texture = nullptr;  // none: the file could not be read
    };
    // A run's texture holds its colour (only fading modulates it: the software renderer blends
    // an unmodulated texture several times faster).
    struct TextKeyView {
        int font = 0;      // the font's identity number
        int size = 0;      // in screen pixels
        uint32_t rgb = 0;  // the run's colour
        std::string_view text;
        friend bool operator==(const TextKeyView&, const TextKeyView&) = default;
    };
    struct TextKey {
        int font = 0;
        int size = 0;
        uint32_t rgb = 0;
        std::string text;
        TextKeyView View() const { return {font, size, rgb, text}; }
    };
    struct TextKeyHash {
        using is_transparent = void;
        size_t operator()(const TextKeyView& k) const;
        size_t operator()(const TextKey& k) const { return (*this)(k.View()); }
    };
    struct TextKeyEqual {
        using is_transparent = void;
        static TextKeyView View(const TextKey& k) { return k.View(); }
        static TextKeyView View(const TextKeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return View(a) == View(b);
        }
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;  // none: nothing to draw (blank, or the font failed)
        int width = 0;
        int height = 0;
        uint64_t lastDrawn = 0;
    };

    Basis BasisOf(const Engine::Graphic& graphic) const;
    void DrawImage(Engine::Image& image, float alpha);
    void DrawText(Engine::TextGraphic& text, Engine::UiSystem& ui, float alpha);
    SDL_Texture* SpriteTextureFor(const Engine::Sprite& sprite);
    const TextTexture& TextTextureFor(Engine::Font& font, int size, SDL_Color color, std::string_view text);
    /// An upright rectangle in one colour (what most images are): filled directly, which the
    /// software renderer does much faster than two triangles, and without blending when opaque.
    void FillRect(const SDL_FRect& rect, SDL_Color color);
    /// Starts collecting triangles for texture (nullptr: plain colours), drawing what was
    /// collected for another one first.
    void Use(SDL_Texture* texture);
    void Flush();
    void ReleaseStaleText();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Rect view_{};
    uint64_t drawCount_ = 0;
    Stats stats_;

    SDL_Texture* batchTexture_ = nullptr;
    bool batchOpaque_ = true;  // every vertex collected is opaque
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;

    std::unordered_map<int, SpriteTexture> sprites_;
    std::unordered_map<TextKey, TextTexture, TextKeyHash, TextKeyEqual> texts_;
    Engine::TextPixels glyphs_;
    std::vector<uint32_t> upload_;
};

}  // namespace Frontend
