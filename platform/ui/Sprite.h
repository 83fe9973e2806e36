#pragma once
// Sprite: a picture for UI images, a PNG file under the assets folder with an optional border
// (the edges that a nine-slice drawing would keep unstretched), in pixels.
//
// In data: {"type": "Sprite", "fields": {"texture": "ui/Coin.png", "border": {"left": 8, ...}}}.
// The pixels are the frontend's business; the model reads only the PNG's size from its header,
// when the sprite is read, so a missing or broken file is a DataError naming the field. A sprite
// is drawn one pixel to one canvas unit at its native size.

#include <filesystem>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Vector2.h"
#include "platform/data/Limits.h"

namespace Engine {

class ReadContext;

/// Widths of a sprite's four edges, in pixels.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    template <class V>
    static void Fields(V& v) {
        v("left", &SpriteBorder::left, Limits{0, 16384});
        v("bottom", &SpriteBorder::bottom, Limits{0, 16384});
        v("right", &SpriteBorder::right, Limits{0, 16384});
        v("top", &SpriteBorder::top, Limits{0, 16384});
    }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

class Sprite final : public Asset {
public:
    /// The largest side a texture may have, in pixels.
    static constexpr int kMaxTextureSide = 16384;

    Sprite() = default;
    /// A sprite made in code, of a texture whose size is known.
    Sprite(std::string texture, int width, int height);

    /// The PNG file, a path under the assets folder.
    std::string texture;
    SpriteBorder border;

    template <class V>
    static void Fields(V& v) {
        Asset::Fields(v);
        v("texture", &Sprite::texture);
        v("border", &Sprite::border);
    }

    /// Size of the texture in pixels (0 x 0 until read).
    int Width() const { return width_; }
    int Height() const { return height_; }
    Vector2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// The PNG file on disk (under the assets folder), empty for sprites made in code.
    const std::filesystem::path& TexturePath() const { return texturePath_; }

    /// Reads the texture's size after the fields; a missing or broken file, or a border wider
    /// than the picture, is a DataError naming the field.
    void CheckRead(ReadContext& ctx);

    /// Width and height from the header of PNG bytes; false when they are no PNG or the size is
    /// 0 or above kMaxTextureSide.
    static bool ReadPngSize(const std::string& bytes, int& width, int& height);

private:
    int width_ = 0;
    int height_ = 0;
    std::filesystem::path texturePath_;
};

}  // namespace Engine
