#include "frontend/UiDrawer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>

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

// Text runs not drawn for this many draws give their texture back; the sweep runs this often.
constexpr uint64_t kTextKeepDraws = 120;
constexpr uint64_t kTextSweepEvery = 60;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Engine::Mathf::Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(Engine::Color c, float alpha) {
    return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alpha)};
}

bool Blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

size_t UiDrawer::TextKeyHash::operator()(const TextKeyView& k) const {
    size_t h = std::hash<std::string_view>()(k.text);
    h ^= std::hash<int>()(k.font) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<int>()(k.size) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<uint32_t>()(k.rgb) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

UiDrawer::~UiDrawer() { Release(); }

void UiDrawer::Release() {
    for (auto& [id, sprite] : sprites_)
        if (sprite.texture) SDL_DestroyTexture(sprite.texture);
    for (auto& [key, text] : texts_)
        if (text.texture) SDL_DestroyTexture(text.texture);
    sprites_.clear();
    texts_.clear();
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
    ui.UpdateLayout();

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
    ReleaseStaleText();
    stats_.textTextures = static_cast<int>(texts_.size());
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
    b.oy = static_cast<float>(view_.y + view_.h) - origin.y;
    b.rx = right.x;
    b.ry = -right.y;
    b.ux = up.x;
    b.uy = -up.y;
    return b;
}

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
            corners |= 1 << ((left ? 0 : 1) + (bottom ? 0 : 2));
        }
        if (rectangle && corners == 0xF) {
            const SDL_FPoint bottomLeft = b(x0, y0), topRight = b(x1, y1);
            FillRect({bottomLeft.x, topRight.y, topRight.x - bottomLeft.x, bottomLeft.y - topRight.y},
                     ToSdl(first.color, alpha));
            return;
        }
    }
    Use(texture);
    const int base = static_cast<int>(vertices_.size());
    for (const Engine::UiVertex& v : mesh.vertices) {
        // The mesh's texture coordinates start at the picture's bottom, SDL's at its top.
        const SDL_Color color = ToSdl(v.color, alpha);
        batchOpaque_ = batchOpaque_ && color.a == 255;
        vertices_.push_back(SDL_Vertex{b(v.position.x, v.position.y), color, {v.uv.x, 1.0f - v.uv.y}});
    }
    for (uint16_t i : mesh.indices) indices_.push_back(base + i);
}

void UiDrawer::DrawText(Engine::TextGraphic& text, Engine::UiSystem& ui, float alpha) {
    const Engine::TextLayout& layout = text.Layout();
    if (layout.runs.empty()) return;
    Engine::Font& font = text.font ? *text.font.Get() : ui.DefaultFont();
    const Basis b = BasisOf(text);
    // Rasterised at its size on the screen, so that a glyph's pixel is a screen pixel.
    const float across = std::hypot(b.rx, b.ry), down = std::hypot(b.ux, b.uy);
    if (across <= 0.0f || down <= 0.0f) return;
    const int size =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(text.fontSize) * down)), 1, 1000);
    const float rx = b.rx / across, ry = b.ry / across;  // along the line, one pixel
    const float dx = -b.ux / down, dy = -b.uy / down;    // down the line, one pixel
    const bool upright = b.Upright();
    for (const Engine::TextRun& run : layout.runs) {
        const std::string_view piece = layout.Piece(run);
        if (Blank(piece)) continue;
        const SDL_Color color = ToSdl(run.color, alpha);
        const TextTexture& glyphs = TextTextureFor(font, size, color, piece);
        if (!glyphs.texture) continue;
        SDL_FPoint at = b(run.position.x, run.position.y);
        if (upright) {
            // Whole pixels: a glyph texture drawn one to one stays sharp.
            at.x = std::round(at.x);
            at.y = std::round(at.y);
        }
        const float w = static_cast<float>(glyphs.width), h = static_cast<float>(glyphs.height);
        const SDL_Color tint{255, 255, 255, color.a};  // the colour is in the texture
        Use(glyphs.texture);
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back(SDL_Vertex{at, tint, {0, 0}});
        vertices_.push_back(SDL_Vertex{{at.x + rx * w, at.y + ry * w}, tint, {1, 0}});
        vertices_.push_back(SDL_Vertex{{at.x + rx * w + dx * h, at.y + ry * w + dy * h}, tint, {1, 1}});
        vertices_.push_back(SDL_Vertex{{at.x + dx * h, at.y + dy * h}, tint, {0, 1}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    }
}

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

const UiDrawer::TextTexture& UiDrawer::TextTextureFor(Engine::Font& font, int size, SDL_Color color,
                                                      std::string_view text) {
    const uint32_t rgb =
        (static_cast<uint32_t>(color.r) << 16) | (static_cast<uint32_t>(color.g) << 8) | color.b;
    const TextKeyView key{font.GetInstanceID(), size, rgb, text};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastDrawn = drawCount_;
        return it->second;
    }
    ++stats_.runsRasterised;
    TextTexture entry;
    entry.lastDrawn = drawCount_;
    if (font.RenderAlpha(text, size, glyphs_)) {
        entry.width = glyphs_.width;
        entry.height = glyphs_.height;
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          entry.width, entry.height);
        if (entry.texture) {
            // The run's colour, its alpha the coverage.
            upload_.resize(glyphs_.alpha.size());
            for (size_t i = 0; i < glyphs_.alpha.size(); ++i)
                upload_[i] = (static_cast<uint32_t>(glyphs_.alpha[i]) << 24) | rgb;
            SDL_UpdateTexture(entry.texture, nullptr, upload_.data(), entry.width * 4);
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
    }
    return texts_.emplace(TextKey{key.font, key.size, rgb, std::string(text)}, entry).first->second;
}

void UiDrawer::FillRect(const SDL_FRect& rect, SDL_Color color) {
    Flush();
    // Edges to the nearest pixel boundary: a pixel is filled when its centre is inside, as for
    // triangles, so that neighbouring rectangles neither overlap nor leave a gap.
    const int x0 = static_cast<int>(std::lround(rect.x)), y0 = static_cast<int>(std::lround(rect.y));
    const int x1 = static_cast<int>(std::lround(rect.x + rect.w)),
              y1 = static_cast<int>(std::lround(rect.y + rect.h));
    if (x1 <= x0 || y1 <= y0 || color.a == 0) return;
    const SDL_Rect pixels{x0, y0, x1 - x0, y1 - y0};
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &pixels);
    ++stats_.drawCalls;
}

void UiDrawer::Use(SDL_Texture* texture) {
    if (texture == batchTexture_) return;
    Flush();
    batchTexture_ = texture;
}

void UiDrawer::Flush() {
    if (indices_.empty()) return;
    // Untextured triangles blend by the renderer's mode; opaque ones need no blending, which the
    // software renderer fills faster.
    if (!batchTexture_)
        SDL_SetRenderDrawBlendMode(renderer_, batchOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++stats_.drawCalls;
    vertices_.clear();
    indices_.clear();
    batchOpaque_ = true;
}

void UiDrawer::ReleaseStaleText() {
    if (drawCount_ % kTextSweepEvery != 0) return;
    std::erase_if(texts_, [this](const auto& entry) {
        if (entry.second.lastDrawn + kTextKeepDraws >= drawCount_) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}  // namespace Frontend
