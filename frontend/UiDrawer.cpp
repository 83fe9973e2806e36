/*
 * Draws the UI's images and texts in list order, through SDL or by writing straight into the
 * window's surface. Draw sets the renderer, view and draw count that the other methods read,
 * updates the layout, and asks FindSurface whether direct writing is possible. Triangles of one
 * texture gather until the texture changes or something is drawn another way; BeginOwnPixels then
 * gets everything handed to SDL into the surface before a direct write goes over it. Sprites, text
 * runs and mesh masks are cached between draws, and ReleaseStale drops runs and masks no longer
 * drawn.
 */
#include "frontend/UiDrawer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextGraphic.h"
#include "platform/ui/UiSystem.h"

namespace Frontend {
namespace {

// Text runs and mesh masks not drawn for this many draws are released; the sweep runs this often.
constexpr uint64_t kKeepDraws = 120;
constexpr uint64_t kSweepEvery = 60;
// Released text entries kept for new runs to take.
constexpr size_t kSpareTexts = 256;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Engine::Mathf::Clamp01(v) * 255.0f)); }

// The group's alpha multiplies the colour's own: 0.5 in a group at 0.5 gives 0.25, which rounds to
// a byte of 64.
SDL_Color ToSdl(Engine::Color c, float alpha) {
    return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alpha)};
}

bool Blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

// The shifts of the running hash make each field count by its place, so that the same numbers
// swapped between font and size do not simply cancel out. Lookups pass a TextKeyView, which
// borrows its text.
size_t UiDrawer::TextKeyHash::operator()(const TextKeyView& k) const {
    size_t h = std::hash<std::string_view>()(k.text);
    h ^= std::hash<int>()(k.font) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<int>()(k.size) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<uint32_t>()(k.rgb) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

UiDrawer::UiDrawer() { spareTexts_.reserve(kSpareTexts); }

UiDrawer::~UiDrawer() { Release(); }

// The renderer that made the textures must still exist when this runs, as SDL destroys a
// renderer's textures along with it. Spare text entries hold no texture, since ReleaseStale clears
// it before setting them aside.
void UiDrawer::Release() {
    for (auto& [id, sprite] : sprites_)
        if (sprite.texture) SDL_DestroyTexture(sprite.texture);
    for (auto& [key, text] : texts_)
        if (text.texture) SDL_DestroyTexture(text.texture);
    sprites_.clear();
    texts_.clear();
    spareTexts_.clear();
    meshes_.clear();
    if (probe_) SDL_DestroyRenderer(probe_);
    if (probeSurface_) SDL_FreeSurface(probeSurface_);
    probe_ = nullptr;
    probeSurface_ = nullptr;
    batchTexture_ = nullptr;
    vertices_.clear();
    indices_.clear();
    stats_.textTextures = 0;
}

void UiDrawer::Draw(SDL_Renderer* renderer, Engine::UiSystem& ui, const SDL_Rect& view) {
    // Textures belong to the renderer that made them.
    if (renderer_ && renderer_ != renderer) Release();
    renderer_ = renderer;
    view_ = view;
    ++drawCount_;
    stats_.drawCalls = 0;
    // The order matters: the layout must be current before meshes and text runs are read, and
    // FindSurface copies view_ into the surface's clip, so view_ is set above.
    ui.UpdateLayout();
    direct_ = FindSurface(renderer);
    rendererPending_ = true;  // the scene under the UI

    SDL_RenderSetClipRect(renderer, &view);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (Engine::Canvas* canvas : ui.Canvases()) {
        // Only root canvases list graphics; a nested one's are in its root's list.
        for (Engine::Graphic* graphic : canvas->Graphics()) {
            const float alpha = graphic->GroupState().alpha;
            if (alpha <= 0.0f) continue;
            if (auto* image = dynamic_cast<Engine::Image*>(graphic))
                DrawImage(*image, alpha);
            else if (auto* text = dynamic_cast<Engine::TextGraphic*>(graphic))
                // A text whose font cannot be opened fails alone, as it did in the layout pass.
                Engine::Runtime::Guarded(text, [&] { DrawText(*text, ui, alpha); });
        }
    }
    Flush();
    batchTexture_ = nullptr;
    SDL_RenderSetClipRect(renderer, nullptr);
    ReleaseStale();
    stats_.textTextures = static_cast<int>(texts_.size());
}

// Each test rules out a case in which a coordinate given to the renderer would not be the same
// pixel of the window's surface: another render target, a scale, a logical size or an offset
// viewport. On false surface_ stays as it was, and direct_ keeps it from being used.
bool UiDrawer::FindSurface(SDL_Renderer* renderer) {
    if (!ownPixels_) return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (!window || SDL_GetRenderTarget(renderer)) return false;
    // Renderer coordinates must be surface pixels.
    float sx = 0, sy = 0;
    int lw = 0, lh = 0, w = 0, h = 0;
    SDL_Rect viewport{};
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    SDL_RenderGetViewport(renderer, &viewport);
    if (sx != 1.0f || sy != 1.0f || lw != 0 || lh != 0 || SDL_GetRendererOutputSize(renderer, &w, &h) != 0)
        return false;
    if (viewport.x != 0 || viewport.y != 0 || viewport.w != w || viewport.h != h) return false;
    // The software renderer of a window draws in the window's surface.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || surface->w != w || surface->h != h || !SoftwarePixels::Writable(*surface)) return false;
    surface_.pixels = static_cast<uint32_t*>(surface->pixels);
    surface_.pitch = surface->pitch / 4;
    surface_.width = w;
    surface_.height = h;
    surface_.clip = view_;
    return true;
}

void UiDrawer::BeginOwnPixels() {
    // Flush comes first because it may hand SDL a batch and set rendererPending_; SDL_RenderFlush
    // then carries out what SDL has queued. Without this, queued drawing would land later, over
    // pixels written directly. Several direct writes in a row find nothing pending and skip the
    // flush.
    Flush();
    if (rendererPending_) SDL_RenderFlush(renderer_);
    rendererPending_ = false;
    ++stats_.drawCalls;
}

UiDrawer::Basis UiDrawer::BasisOf(const Engine::Graphic& graphic) const {
    const Engine::Transform& t = graphic.GetTransform();
    const Engine::Vector3 origin = t.Position();
    const Engine::Quaternion rotation = t.Rotation();
    const Engine::Vector3 scale = t.LossyScale();
    const Engine::Vector3 right = rotation * Engine::Vector3::Right() * scale.x;
    const Engine::Vector3 up = rotation * Engine::Vector3::Up() * scale.y;
    // World units are view pixels from the bottom left; renderer rows run from the top.
    Basis b;
    b.ox = static_cast<float>(view_.x) + origin.x;
    // Subtracting from the view's lower edge turns y over: with a view at 0 and 600 high, an
    // origin at 100 lands on row 500. The y parts of both axes are negated for the same reason.
    b.oy = static_cast<float>(view_.y + view_.h) - origin.y;
    b.rx = right.x;
    b.ry = -right.y;
    b.ux = up.x;
    b.uy = -up.y;
    return b;
}

// Tries the cheaper ways first: a plain rectangle goes to FillRect, an untextured mesh of one
// colour to DrawMeshPixels when direct writing is possible, and the rest, or a mesh that
// DrawMeshPixels declines, joins the triangle batch. A sprite whose texture could not be made is
// drawn as untextured.
void UiDrawer::DrawImage(Engine::Image& image, float alpha) {
    const Engine::UiMesh& mesh = image.Mesh();
    if (mesh.indices.empty()) return;
    const Engine::Sprite* sprite = image.sprite.Get();
    SDL_Texture* texture = sprite ? SpriteTextureFor(*sprite) : nullptr;
    const Basis b = BasisOf(image);
    if (!texture && b.Upright() && mesh.vertices.size() == 4 && mesh.indices.size() == 6) {
        // The quad of a simple, horizontal or vertical image: one colour, a vertex on each corner
        // of the bounds (a radial fan of four vertices is not one).
        const Engine::UiVertex& first = mesh.vertices.front();
        float x0 = first.position.x, y0 = first.position.y, x1 = x0, y1 = y0;
        for (const Engine::UiVertex& v : mesh.vertices) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        bool rectangle = true;
        int corners = 0;  // a bit per corner seen
        for (const Engine::UiVertex& v : mesh.vertices) {
            const bool left = v.position.x == x0, bottom = v.position.y == y0;
            rectangle = rectangle && v.color == first.color && (left || v.position.x == x1) &&
                        (bottom || v.position.y == y1);
            // Bits 0 and 1 are the bottom corners, 2 and 3 the top ones, so 0xF means that the
            // four vertices reached four different corners. A quad of no width sees only left
            // corners, never makes 0xF and falls through.
            corners |= 1 << ((left ? 0 : 1) + (bottom ? 0 : 2));
        }
        if (rectangle && corners == 0xF) {
            const SDL_FPoint bottomLeft = b(x0, y0), topRight = b(x1, y1);
            FillRect({bottomLeft.x, topRight.y, topRight.x - bottomLeft.x, bottomLeft.y - topRight.y},
                     ToSdl(first.color, alpha));
            return;
        }
    }
    if (direct_ && !texture) {
        const SDL_Color color = ToSdl(mesh.vertices.front().color, alpha);
        const bool oneColour =
            std::all_of(mesh.vertices.begin(), mesh.vertices.end(),
                        [&](const Engine::UiVertex& v) { return v.color == mesh.vertices.front().color; });
        if (oneColour && DrawMeshPixels(image, mesh, b, color)) return;
    }
    Use(texture);
    // Read after Use, which may flush and empty vertices_. The mesh's own indices then move up by
    // base, so index 2 of a mesh added after four vertices becomes 6.
    const int base = static_cast<int>(vertices_.size());
    for (const Engine::UiVertex& v : mesh.vertices) {
        // The mesh's texture coordinates start at the picture's bottom, SDL's at its top.
        const SDL_Color color = ToSdl(v.color, alpha);
        batchOpaque_ = batchOpaque_ && color.a == 255;
        vertices_.push_back(SDL_Vertex{b(v.position.x, v.position.y), color, {v.uv.x, 1.0f - v.uv.y}});
    }
    for (uint16_t i : mesh.indices) indices_.push_back(base + i);
}

// Each run is a picture rasterised at screen size, placed with its top left at the run's position.
// Upright text goes straight to the surface as coverage when direct writing is possible; otherwise
// the run becomes a textured quad in the batch, turned along the text's axes. Blank and fully
// transparent runs are skipped before anything is rasterised.
void UiDrawer::DrawText(Engine::TextGraphic& text, Engine::UiSystem& ui, float alpha) {
    const Engine::TextLayout& layout = text.Layout();
    if (layout.runs.empty()) return;
    Engine::Font& font = text.font ? *text.font.Get() : ui.DefaultFont();
    const Basis b = BasisOf(text);
    // Rasterised at its size on the screen, so that a glyph's pixel is a screen pixel.
    const float across = std::hypot(b.rx, b.ry), down = std::hypot(b.ux, b.uy);
    if (across <= 0.0f || down <= 0.0f) return;
    // A font size of 20 in a basis that stretches its up axis by 1.5 gives 30 pixels; the clamp
    // keeps the rasteriser from a size of 0 or a huge one.
    const int size =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(text.fontSize) * down)), 1, 1000);
    // Unit steps, since the picture already contains the scale: multiplying by the full axes would
    // apply it twice.
    const float rx = b.rx / across, ry = b.ry / across;  // along the line, one pixel
    const float dx = -b.ux / down, dy = -b.uy / down;    // down the line, one pixel
    const bool upright = b.Upright();
    for (const Engine::TextRun& run : layout.runs) {
        const std::string_view piece = layout.Piece(run);
        if (Blank(piece)) continue;
        const SDL_Color color = ToSdl(run.color, alpha);
        if (color.a == 0) continue;
        TextTexture& glyphs = TextTextureFor(font, size, color, piece);
        if (!glyphs.drawn) continue;
        SDL_FPoint at = b(run.position.x, run.position.y);
        if (upright) {
            // Whole pixels: a glyph texture drawn one to one stays sharp.
            at.x = std::round(at.x);
            at.y = std::round(at.y);
            if (direct_) {
                BeginOwnPixels();
                SoftwarePixels::Coverage(surface_, static_cast<int>(at.x), static_cast<int>(at.y),
                                         glyphs.coverage.data(), glyphs.width, glyphs.height, glyphs.rgb,
                                         color.a);
                continue;
            }
        }
        SDL_Texture* texture = RendererTexture(glyphs);
        if (!texture) continue;
        const float w = static_cast<float>(glyphs.width), h = static_cast<float>(glyphs.height);
        const SDL_Color tint{255, 255, 255, color.a};  // the colour is in the texture
        Use(texture);
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back(SDL_Vertex{at, tint, {0, 0}});
        vertices_.push_back(SDL_Vertex{{at.x + rx * w, at.y + ry * w}, tint, {1, 0}});
        vertices_.push_back(SDL_Vertex{{at.x + rx * w + dx * h, at.y + ry * w + dy * h}, tint, {1, 1}});
        vertices_.push_back(SDL_Vertex{{at.x + dx * h, at.y + dy * h}, tint, {0, 1}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    }
}

// A sprite that fails is cached with a null texture, so the file is tried and the warning logged
// once, not at each draw. Sprites are kept until Release; ReleaseStale does not sweep them.
SDL_Texture* UiDrawer::SpriteTextureFor(const Engine::Sprite& sprite) {
    const int id = sprite.GetInstanceID();
    if (auto it = sprites_.find(id); it != sprites_.end()) return it->second.texture;
    ++stats_.spriteLoads;
    SpriteTexture entry;
    const std::filesystem::path& file = sprite.TexturePath();
    if (file.empty()) {
        Engine::Log::Warning("UI sprite '" + sprite.GetName() + "' has no texture file to draw (texture '" +
                             sprite.texture + "'); drawn in plain colours");
    } else if (SDL_Surface* surface = IMG_Load(file.c_str())) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (entry.texture)
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        else
            Engine::Log::Warning("cannot make a texture of " + file.string() + " (" + SDL_GetError() +
                                 "); drawn in plain colours");
    } else {
        Engine::Log::Warning("cannot read the UI texture " + file.string() + " (" + IMG_GetError() +
                             "); drawn in plain colours");
    }
    sprites_.emplace(id, entry);
    return entry.texture;
}

// The alpha is left out of the key, so a text that fades keeps its entry; DrawText applies the
// alpha when drawing. A run that the font cannot render is kept with drawn false and is not tried
// again while the entry lives.
UiDrawer::TextTexture& UiDrawer::TextTextureFor(Engine::Font& font, int size, SDL_Color color,
                                                std::string_view text) {
    const uint32_t rgb =
        (static_cast<uint32_t>(color.r) << 16) | (static_cast<uint32_t>(color.g) << 8) | color.b;
    const TextKeyView key{font.GetInstanceID(), size, rgb, text};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastDrawn = drawCount_;
        return it->second;
    }
    ++stats_.runsRasterised;
    auto rasterise = [&](TextTexture& entry) {
        entry.drawn = false;
        entry.width = entry.height = 0;
        entry.rgb = rgb;
        entry.coverage.clear();
        entry.lastDrawn = drawCount_;
        if (!font.RenderAlpha(text, size, glyphs_)) return;
        entry.drawn = true;
        entry.width = glyphs_.width;
        entry.height = glyphs_.height;
        entry.coverage.assign(glyphs_.alpha.begin(), glyphs_.alpha.end());
    };
    if (spareTexts_.empty()) {
        TextTexture& entry =
            texts_.emplace(TextKey{key.font, key.size, rgb, std::string(text)}, TextTexture{}).first->second;
        rasterise(entry);
        return entry;
    }
    // A released run's entry is taken again, with its storage: a counter that changes every
    // frame then allocates nothing here once its first runs were released.
    TextNode node = std::move(spareTexts_.back());
    spareTexts_.pop_back();
    // Keys inside the map are constant; taken out as a node, this one can be rewritten. Its
    // texture is null, cleared by ReleaseStale, so RendererTexture will build one for the new
    // text.
    node.key().font = key.font;
    node.key().size = key.size;
    node.key().rgb = rgb;
    node.key().text.assign(text);
    rasterise(node.mapped());
    return texts_.insert(std::move(node)).position->second;
}

SDL_Texture* UiDrawer::RendererTexture(TextTexture& run) {
    if (run.texture || !run.drawn) return run.texture;
    run.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, run.width,
                                    run.height);
    if (!run.texture) {
        run.drawn = false;  // said once: the run is left out
        Engine::Log::Warning(std::string("cannot make a texture for a text run (") + SDL_GetError() + ")");
        return nullptr;
    }
    // The run's colour, its alpha the coverage.
    upload_.resize(run.coverage.size());
    // Coverage 0x80 of a red run, 0xFF0000, becomes 0x80FF0000; uncovered pixels keep the colour
    // at alpha 0.
    for (size_t i = 0; i < run.coverage.size(); ++i)
        upload_[i] = (static_cast<uint32_t>(run.coverage[i]) << 24) | run.rgb;
    SDL_UpdateTexture(run.texture, nullptr, upload_.data(), run.width * 4);
    SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
    return run.texture;
}

void UiDrawer::FillRect(const SDL_FRect& rect, SDL_Color color) {
    Flush();
    // Edges to the nearest pixel boundary: a pixel is filled when its centre is inside, as for
    // triangles, so that neighbouring rectangles neither overlap nor leave a gap.
    const int x0 = static_cast<int>(std::lround(rect.x)), y0 = static_cast<int>(std::lround(rect.y));
    // The far edges are rounded, not the size: x 10.4 with width 5.3 covers 10 to 16, and a
    // neighbour starting at 15.7 begins at 16. What rounds to no width or height is dropped.
    const int x1 = static_cast<int>(std::lround(rect.x + rect.w)),
              y1 = static_cast<int>(std::lround(rect.y + rect.h));
    if (x1 <= x0 || y1 <= y0 || color.a == 0) return;
    const SDL_Rect pixels{x0, y0, x1 - x0, y1 - y0};
    if (direct_) {
        BeginOwnPixels();
        if (color.a == 255)
            SoftwarePixels::Fill(surface_, pixels, color);
        else
            SoftwarePixels::Blend(surface_, pixels, color);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &pixels);
    rendererPending_ = true;
    ++stats_.drawCalls;
}

// A batch holds one texture, null for plain colours; a change first draws what has gathered, which
// keeps the drawing order.
void UiDrawer::Use(SDL_Texture* texture) {
    if (texture == batchTexture_) return;
    Flush();
    batchTexture_ = texture;
}

// Leaves the batch empty and marked opaque again, ready for the next one. Textured batches blend
// by the mode set on their texture, and rendererPending_ tells BeginOwnPixels that SDL has work to
// finish.
void UiDrawer::Flush() {
    if (indices_.empty()) return;
    // Untextured triangles blend by the renderer's mode; opaque ones need no blending, which the
    // software renderer fills faster.
    if (!batchTexture_)
        SDL_SetRenderDrawBlendMode(renderer_, batchOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    rendererPending_ = true;
    ++stats_.drawCalls;
    vertices_.clear();
    indices_.clear();
    batchOpaque_ = true;
}

// A run last drawn at count 100 stays in the sweep at 180, as 100 + 120 is not below it, and goes
// in the one at 240.
void UiDrawer::ReleaseStale() {
    if (drawCount_ % kSweepEvery != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastDrawn + kKeepDraws >= drawCount_) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it->second.texture = nullptr;
        // The next position is taken first, because extracting or erasing the entry invalidates
        // its iterator.
        const auto next = std::next(it);
        if (spareTexts_.size() < kSpareTexts)
            spareTexts_.push_back(texts_.extract(it));
        else
            texts_.erase(it);
        it = next;
    }
    std::erase_if(meshes_,
                  [this](const auto& entry) { return entry.second.lastDrawn + kKeepDraws < drawCount_; });
}

// An image must look the same in two successive calls before its mask is used: the first call
// stores the mesh and returns false, the second reads the mask and draws it, later ones only draw.
// The comparison covers screen positions, indices and colour with alpha, so an image that moves or
// fades starts again. One color serves for the whole mesh because DrawImage has checked that the
// vertices agree.
bool UiDrawer::DrawMeshPixels(const Engine::Image& image, const Engine::UiMesh& mesh, const Basis& b,
                              SDL_Color color) {
    if (scratchVertices_.capacity() == 0) scratchVertices_.reserve(64);
    scratchVertices_.clear();
    for (const Engine::UiVertex& v : mesh.vertices)
        scratchVertices_.push_back(SDL_Vertex{b(v.position.x, v.position.y), color, {0, 0}});
    MeshPixels& entry = meshes_[image.GetInstanceID()];
    entry.lastDrawn = drawCount_;
    const auto sameVertex = [](const SDL_Vertex& a, const SDL_Vertex& c) {
        return a.position.x == c.position.x && a.position.y == c.position.y && a.color.r == c.color.r &&
               a.color.g == c.color.g && a.color.b == c.color.b && a.color.a == c.color.a;
    };
    if (!std::equal(scratchVertices_.begin(), scratchVertices_.end(), entry.vertices.begin(),
                    entry.vertices.end(), sameVertex) ||
        !std::equal(mesh.indices.begin(), mesh.indices.end(), entry.indices.begin(), entry.indices.end())) {
        // A mesh that changes every frame (a gauge filling) is left to the renderer: reading its
        // mask would cost more than drawing it.
        if (entry.vertices.capacity() == 0) {
            // Room for any fill of a simple image, so that one filling up allocates nothing more.
            entry.vertices.reserve(std::max<size_t>(scratchVertices_.size(), 16));
            entry.indices.reserve(std::max<size_t>(mesh.indices.size(), 48));
        }
        entry.vertices.assign(scratchVertices_.begin(), scratchVertices_.end());
        entry.indices.assign(mesh.indices.begin(), mesh.indices.end());
        entry.read = false;
        return false;
    }
    if (!entry.read) ReadMesh(entry);
    if (!entry.readable) return false;
    BeginOwnPixels();
    entry.mask.Draw(surface_, entry.x, entry.y);
    return true;
}

// Draws the stored mesh over black and over white with a software renderer of its own and lets
// MeshMask::Read sort the pixels. read is set before anything can fail, so a mesh that cannot be
// read is not tried again at each draw.
void UiDrawer::ReadMesh(MeshPixels& entry) {
    entry.read = true;
    entry.readable = false;
    ++stats_.meshesRead;
    float x0 = entry.vertices.front().position.x, y0 = entry.vertices.front().position.y, x1 = x0, y1 = y0;
    for (const SDL_Vertex& v : entry.vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    // Moved by whole pixels towards the origin and never across it, so that however the renderer
    // rounds a vertex to its pixel grid, the moved one lands on the same pixels; a pixel of
    // margin round the bounds.
    const int ox = x0 >= 1.0f ? static_cast<int>(std::floor(x0)) - 1 : 0;
    // A top edge at 10.6 gives oy = 9, so the vertex moves to 1.6 with its fraction unchanged; an
    // edge below 1 is not moved.
    const int oy = y0 >= 1.0f ? static_cast<int>(std::floor(y0)) - 1 : 0;
    // Nothing right of or below the view would show, so the probed area stops there; a mesh well
    // past it has no size left and stays unreadable.
    const int right = std::min(static_cast<int>(std::ceil(x1)) + 2, view_.x + view_.w);
    const int bottom = std::min(static_cast<int>(std::ceil(y1)) + 2, view_.y + view_.h);
    const int w = right - ox, h = bottom - oy;
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return;
    // The surface is replaced only by a larger need, and its renderer is bound to it, so both go
    // together.
    if (!probeSurface_ || probeSurface_->w < w || probeSurface_->h < h) {
        if (probe_) SDL_DestroyRenderer(probe_);
        if (probeSurface_) SDL_FreeSurface(probeSurface_);
        probe_ = nullptr;
        probeSurface_ =
            SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 64), std::max(h, 64), 32, SDL_PIXELFORMAT_RGB888);
        if (probeSurface_) probe_ = SDL_CreateSoftwareRenderer(probeSurface_);
        if (!probe_) return;
    }
    scratchVertices_ = entry.vertices;
    for (SDL_Vertex& v : scratchVertices_) {
        v.position.x -= static_cast<float>(ox);
        v.position.y -= static_cast<float>(oy);
    }
    const int pitch = probeSurface_->pitch / 4;
    auto* pixels = static_cast<uint32_t*>(probeSurface_->pixels);
    const bool opaque = entry.vertices.front().color.a == 255;
    auto drawOver = [&](uint32_t background) {
        for (int y = 0; y < h; ++y) std::fill_n(pixels + static_cast<ptrdiff_t>(y) * pitch, w, background);
        // As Flush would draw it alone.
        SDL_SetRenderDrawBlendMode(probe_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(probe_, nullptr, scratchVertices_.data(),
                           static_cast<int>(scratchVertices_.size()), entry.indices.data(),
                           static_cast<int>(entry.indices.size()));
        // SDL may still hold the triangles in its queue, and the pixels are read straight after.
        SDL_RenderFlush(probe_);
    };
    drawOver(0);
    // The second draw overwrites the surface, so the black one is copied first, in rows of the
    // full pitch, so that Read can use one pitch for both.
    probeBlack_.resize(static_cast<size_t>(pitch) * static_cast<size_t>(h));
    std::copy_n(pixels, probeBlack_.size(), probeBlack_.begin());
    drawOver(0xFFFFFFu);
    // DrawMeshPixels draws the mask at this offset, which undoes the move.
    entry.x = ox;
    entry.y = oy;
    entry.readable = entry.mask.Read(probeBlack_.data(), pixels, pitch, w, h, entry.vertices.front().color);
}

}  // namespace Frontend
