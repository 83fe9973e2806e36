/*
 * Checks a sprite's texture while the sprite is read and takes the picture's size from the PNG
 * header, without decoding pixels. CheckRead loads the file through the asset database and
 * ReadPngSize fills the size; the border is measured against that size, so it is checked last.
 */
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <cstring>

#include "platform/data/AssetDatabase.h"
#include "platform/data/FieldIO.h"

namespace Engine {

Sprite::Sprite(std::string texture, int width, int height)
    : texture(std::move(texture)), width_(width), height_(height) {}

bool Sprite::ReadPngSize(const std::string& bytes, int& width, int& height) {
    // The signature, then the IHDR chunk: length 13, "IHDR", width and height big-endian.
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the height: 8 of signature, 4 each of chunk length, type, width and
    // height. The size test comes first so that the later reads stay in bounds.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    auto bigEndian = [&](size_t at) {
        uint32_t v = 0;
        // The cast stops bytes from 0x80 up from being sign-extended where char is signed. Bytes
        // 00 00 01 2C give 300.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const uint32_t w = bigEndian(16), h = bigEndian(20);
    // Compared while unsigned, so a huge value cannot turn negative; on failure width and height
    // stay untouched.
    if (w == 0 || h == 0 || w > kMaxTextureSide || h > kMaxTextureSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

void Sprite::CheckRead(ReadContext& ctx) {
    ctx.Path().Push("texture");
    AssetDatabase* database = ctx.Database();
    if (!database) ctx.Path().Fail("texture '" + texture + "' cannot be found here (no asset database)");
    if (texture.empty()) ctx.Path().Fail("a sprite needs a texture (a PNG file under the assets folder)");
    std::string bytes;
    try {
        bytes = database->ReadText(texture);
    } catch (const DataError& e) {
        ctx.Path().Fail("cannot read the texture: ", e);
    }
    if (!ReadPngSize(bytes, width_, height_))
        ctx.Path().Fail("'" + texture + "' is no PNG picture of 1 to " + std::to_string(kMaxTextureSide) +
                        " pixels a side");
    texturePath_ = database->Root() / texture;
    ctx.Path().Pop();
    // Edges that just meet pass: 8 + 8 fits a width of 16 but not 15.
    if (border.left + border.right > static_cast<float>(width_) ||
        border.bottom + border.top > static_cast<float>(height_)) {
        ctx.Path().Push("border");
        ctx.Path().Fail("the border is wider than the " + std::to_string(width_) + " x " +
                        std::to_string(height_) + " texture");
    }
}

}  // namespace Engine
