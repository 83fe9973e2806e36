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
//   released, so a counter that changes every frame does not grow the cache for ever, and a new
//   run takes a released one's entry with its storage, so that it allocates nothing either.
//
// On SDL's software renderer (every offscreen window) the drawer writes the pixels of upright
// one-colour rectangles, upright text runs and other one-colour meshes itself, straight into
// the window surface the renderer draws in (SoftwarePixels.h): the same pixels the renderer would
// give, without its per-pixel blending code, which made a translucent UI cost several times an
// opaque one. A one-colour mesh (a radial fill) is drawn once by the renderer over black and over
// white into a private surface, which tells for each pixel which of the renderer's formulas
// applies; that mask is kept while the mesh stays the same (one that changes every frame is left
// to the renderer). Everything else (sprites, rotated texts, meshes of several colours) goes
// through the renderer, as on any other renderer.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontend/SoftwarePixels.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Font.h"

namespace Engine {
class Graphic;
class Image;
class Sprite;
class TextGraphic;
struct UiMesh;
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
        /// Draw calls of the last Draw (the renderer's, and the drawer's own pixel writes).
        int drawCalls = 0;
        /// One-colour meshes whose pixel formulas were read (the software renderer only).
        int meshesRead = 0;
    };

    UiDrawer();
    /// Gives the textures back: destroy the drawer before the renderer it drew with.
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    /// Lays out (UiSystem::UpdateLayout) and draws every root canvas of ui into view (renderer
    /// pixels). The renderer must stay the same from one call to the next.
    void Draw(SDL_Renderer* renderer, Engine::UiSystem& ui, const SDL_Rect& view);

    /// Gives every texture back (the caches start afresh).
    void Release();

    /// Whether, on a software renderer, the drawer writes the pixels it can itself (the default);
    /// off, every pixel goes through the renderer. Both give the same picture.
    void SetOwnPixels(bool own) { ownPixels_ = own; }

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
        bool drawn = false;  // false: nothing to draw (blank, or the font failed)
        int width = 0;
        int height = 0;
        uint32_t rgb = 0;
        std::vector<uint8_t> coverage;   // width x height, what the drawer's own pixels draw from
        SDL_Texture* texture = nullptr;  // what the renderer draws, made on first use
        uint64_t lastDrawn = 0;
    };
    // A one-colour mesh as last drawn, with the mask its pixels were read into.
    struct MeshPixels {
        std::vector<SDL_Vertex> vertices;  // in renderer pixels
        std::vector<int> indices;
        bool read = false;      // the mask is read for these vertices
        bool readable = false;  // ... and fits the drawer's formulas
        int x = 0, y = 0;       // where the mask's top left lands
        SoftwarePixels::MeshMask mask;
        uint64_t lastDrawn = 0;
    };

    Basis BasisOf(const Engine::Graphic& graphic) const;
    void DrawImage(Engine::Image& image, float alpha);
    void DrawText(Engine::TextGraphic& text, Engine::UiSystem& ui, float alpha);
    SDL_Texture* SpriteTextureFor(const Engine::Sprite& sprite);
    TextTexture& TextTextureFor(Engine::Font& font, int size, SDL_Color color, std::string_view text);
    /// The run's texture for the renderer, uploaded on first use.
    SDL_Texture* RendererTexture(TextTexture& run);
    /// An upright rectangle in one colour (what most images are): filled directly, which the
    /// software renderer does much faster than two triangles, and without blending when opaque.
    void FillRect(const SDL_FRect& rect, SDL_Color color);
    /// Draws the one-colour mesh of image with the drawer's own pixels, from the mask read for it;
    /// false when the renderer has to draw it this time.
    bool DrawMeshPixels(const Engine::Image& image, const Engine::UiMesh& mesh, const Basis& b,
                        SDL_Color color);
    /// Reads entry's mask from two draws of its mesh by a private software renderer.
    void ReadMesh(MeshPixels& entry);
    /// Whether this Draw writes pixels itself: a software renderer drawing in its window's surface.
    bool FindSurface(SDL_Renderer* renderer);
    /// Before the drawer's own pixels: everything the renderer was given so far is drawn first.
    void BeginOwnPixels();
    /// Starts collecting triangles for texture (nullptr: plain colours), drawing what was
    /// collected for another one first.
    void Use(SDL_Texture* texture);
    void Flush();
    void ReleaseStale();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Rect view_{};
    uint64_t drawCount_ = 0;
    Stats stats_;

    bool ownPixels_ = true;
    bool direct_ = false;           // this Draw writes into surface_
    bool rendererPending_ = false;  // the renderer holds commands not yet drawn
    SoftwarePixels::Target surface_;
    SDL_Surface* probeSurface_ = nullptr;  // where one-colour meshes are read
    SDL_Renderer* probe_ = nullptr;
    std::vector<uint32_t> probeBlack_;
    std::vector<SDL_Vertex> scratchVertices_;

    SDL_Texture* batchTexture_ = nullptr;
    bool batchOpaque_ = true;  // every vertex collected is opaque
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;

    std::unordered_map<int, SpriteTexture> sprites_;
    using TextMap = std::unordered_map<TextKey, TextTexture, TextKeyHash, TextKeyEqual>;
    using TextNode = TextMap::node_type;
    TextMap texts_;
    std::vector<TextNode> spareTexts_;            // released entries, for new runs to take
    std::unordered_map<int, MeshPixels> meshes_;  // by image
    Engine::TextPixels glyphs_;
    std::vector<uint32_t> upload_;
};

}  // namespace Frontend
