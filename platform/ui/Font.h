#pragma once
// Font: a TrueType font for UI texts, measured with SDL2_ttf. The same font file measures text
// headless and in the window, so a layout is the same in both.
//
// In data the font names a file, {"type": "Font", "fields": {"file": "DejaVuSans.ttf"}}: a bare
// file name, looked up first in the assets' fonts/ folder and then in the system's DejaVu folder
// (/usr/share/fonts/truetype/dejavu, Debian's fonts-dejavu-core). Paths are refused, so data
// cannot point anywhere else; a font that is found nowhere is a DataError naming the font asset
// and its field.
//
// Sizes are whole canvas units (the em size, like a point size at 72 dpi), clamped to 1..1000.
// Each size is opened once; the width of every piece of text measured is kept, so unchanged
// text is never measured twice.
//
// The same font draws: RenderAlpha gives the coverage of a piece of text as 8-bit alpha, for the
// frontend to upload and tint (the frontend never sees the font library). It draws at the size
// asked, so a frontend wanting sharp text asks for the size in screen pixels (the text's size
// times the canvas scale) rather than in canvas units.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Asset.h"

namespace Engine {

class ReadContext;

/// Vertical measures of a font at one size, in canvas units.
struct FontMetrics {
    /// From the baseline up to the top of the tallest glyph.
    float ascent = 0.0f;
    /// From the baseline down to the bottom of the lowest glyph (positive).
    float descent = 0.0f;
    /// Height of a line box of glyphs (at least ascent + descent).
    float height = 0.0f;
    /// Distance from one baseline to the next at line spacing 1.
    float lineSkip = 0.0f;
};

/// A piece of text drawn on one line: coverage from 0 (none) to 255 (full), rows from the top.
struct TextPixels {
    int width = 0;
    int height = 0;
    /// width x height values, no padding.
    std::vector<uint8_t> alpha;
};

class Font final : public Asset {
public:
    /// The system folder searched after the assets' fonts/ folder.
    static constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

    Font();
    ~Font() override;

    /// The font file's name (no folders).
    std::string file;

    template <class V>
    static void Fields(V& v) {
        Asset::Fields(v);
        v("file", &Font::file);
    }

    /// A font made in code, looked up as data would be (assetsRoot empty: the system folder
    /// only). Throws DataError when it is found nowhere.
    static std::unique_ptr<Font> FromFile(const std::string& file, const std::filesystem::path& assetsRoot);

    /// Finds the file after reading; a DataError names the field when it is found nowhere.
    void CheckRead(ReadContext& ctx);
    /// The file found, empty until looked up.
    const std::filesystem::path& ResolvedPath() const { return resolved_; }

    /// Measures at size (see above).
    FontMetrics Metrics(int size);
    /// Width of a piece of text on one line at size, in canvas units.
    float Width(std::string_view text, int size);
    /// Draws text on one line at size into pixels, reusing its storage: the picture starts at the
    /// top of the line box, with the baseline Metrics(size).ascent below its top; it is
    /// Width(text, size) wide and Metrics(size).height tall, or a little taller where a glyph
    /// reaches below the box. False, with an empty picture, for empty text or text the font
    /// library cannot draw.
    bool RenderAlpha(std::string_view text, int size, TextPixels& pixels);

private:
    struct Face;
    /// The face of one size, opened on first use.
    Face& FaceFor(int size);
    /// Where the file is; empty when it is found nowhere or the name is no bare file name.
    static std::filesystem::path Find(const std::string& file, const std::filesystem::path& assetsRoot);
    static std::string NotFound(const std::string& file);

    std::filesystem::path resolved_;
    std::vector<std::unique_ptr<Face>> faces_;
};

}  // namespace Engine
