/*
 * Resolves a bare font file name to a path, then opens one SDL2_ttf face per size on demand to
 * measure and draw single lines of text. FromFile and CheckRead look the file up at once; FaceFor
 * does so late for a font that went through neither. Metrics, Width and RenderAlpha reach their
 * face through FaceFor, so they share its size clamping and its DataError on failure. Faces,
 * cached widths and scratch strings change without a lock, so calls on one Font must not overlap.
 */
#include "platform/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/data/AssetDatabase.h"
#include "platform/data/DataError.h"
#include "platform/data/FieldIO.h"

namespace Engine {

namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 1000;
// Texts that change all the time (counters) would grow the width cache for ever; past this many
// pieces it starts afresh.
constexpr size_t kMaxCachedWidths = 4096;

// FreeType's library object behind SDL2_ttf is shared by every face: opening and closing faces
// is serialised. Measuring works on one face at a time and needs no lock.
std::mutex& LibraryMutex() {
    // Built on the first call, so it is ready even for a font opened during static initialisation.
    static std::mutex mutex;
    return mutex;
}

// Together with std::equal_to<>, this lets the width map be searched by string_view without
// building a std::string. The standard guarantees that a string and a view of the same characters
// hash alike.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

}  // namespace

struct Font::Face {
    int size = 0;
    TTF_Font* font = nullptr;
    FontMetrics metrics;
    std::unordered_map<std::string, float, StringHash, std::equal_to<>> widths;
    std::string scratch;  // the piece being measured, NUL-terminated for SDL2_ttf

    ~Face() {
        std::lock_guard lock(LibraryMutex());
        TTF_CloseFont(font);
    }
};

// Defined here because faces_ holds unique_ptr<Face>, and Face is an incomplete type in the
// header.
Font::Font() = default;
Font::~Font() = default;

std::filesystem::path Font::Find(const std::string& file, const std::filesystem::path& assetsRoot) {
    const bool bare = !file.empty() && file != "." && file != ".." &&
                      file.find_first_of("/\\") == std::string::npos && file.find('\0') == std::string::npos;
    // "DejaVuSans.ttf" passes; "fonts/DejaVuSans.ttf", ".." and the empty name give an empty path.
    if (!bare) return {};
    std::error_code error;
    if (!assetsRoot.empty()) {
        const std::filesystem::path inAssets = assetsRoot / "fonts" / file;
        // The error_code overload makes a file system error count as not found instead of
        // throwing.
        if (std::filesystem::is_regular_file(inAssets, error)) return inAssets;
    }
    const std::filesystem::path inSystem = std::filesystem::path(kSystemFontFolder) / file;
    if (std::filesystem::is_regular_file(inSystem, error)) return inSystem;
    return {};
}

std::string Font::NotFound(const std::string& file) {
    return "no font file '" + file + "' in the assets' fonts/ folder or " + kSystemFontFolder +
           " (a bare file name is expected)";
}

std::unique_ptr<Font> Font::FromFile(const std::string& file, const std::filesystem::path& assetsRoot) {
    auto font = std::make_unique<Font>();
    font->file = file;
    font->resolved_ = Find(file, assetsRoot);
    if (font->resolved_.empty()) throw DataError({}, "file", NotFound(file));
    // The stem names the font: "DejaVuSans.ttf" becomes "DejaVuSans".
    font->SetName(std::filesystem::path(file).stem().string());
    return font;
}

void Font::CheckRead(ReadContext& ctx) {
    const AssetDatabase* database = ctx.Database();
    // Without a database the root is empty, and Find then searches the system folder alone.
    resolved_ = Find(file, database ? database->Root() : std::filesystem::path());
    if (!resolved_.empty()) return;
    ctx.Path().Push("file");
    ctx.Path().Fail(NotFound(file));
}

// Clamping comes before the search, so sizes 0 and 1 share a face. The returned reference survives
// later growth of faces_, since the vector moves the pointers and not the faces; a face stays open
// until the font is destroyed.
Font::Face& Font::FaceFor(int size) {
    size = std::clamp(size, kMinSize, kMaxSize);
    for (const auto& face : faces_)
        if (face->size == size) return *face;
    if (resolved_.empty()) {
        // No assets root is known at this point, so only the system folder is searched.
        resolved_ = Find(file, {});
        if (resolved_.empty()) throw DataError(GetAssetPath(), "file", NotFound(file));
    }
    auto face = std::make_unique<Face>();
    face->size = size;
    {
        // face is declared outside this block, so a throw releases the lock before ~Face takes the
        // same non-recursive mutex.
        std::lock_guard lock(LibraryMutex());
        // TTF_Init counts its calls; the library stays up for the process, as the fonts may.
        if (!TTF_WasInit() && TTF_Init() != 0)
            throw DataError(GetAssetPath(), "file",
                            std::string("cannot start the font library: ") + TTF_GetError());
        face->font = TTF_OpenFont(resolved_.c_str(), size);
    }
    if (!face->font)
        throw DataError(GetAssetPath(), "file",
                        "cannot open font file " + resolved_.string() + ": " + TTF_GetError());
    face->metrics.ascent = static_cast<float>(TTF_FontAscent(face->font));
    // SDL2_ttf gives the descent as a negative offset from the baseline: -5 is stored as 5.
    face->metrics.descent = static_cast<float>(-TTF_FontDescent(face->font));
    face->metrics.height = static_cast<float>(TTF_FontHeight(face->font));
    face->metrics.lineSkip = static_cast<float>(TTF_FontLineSkip(face->font));
    // Added only once fully opened, so a failed size leaves no entry and the next call tries
    // again.
    faces_.push_back(std::move(face));
    return *faces_.back();
}

FontMetrics Font::Metrics(int size) { return FaceFor(size).metrics; }

bool Font::RenderAlpha(std::string_view text, int size, TextPixels& pixels) {
    // Emptied before anything can fail, so every false return leaves an empty picture.
    pixels.width = 0;
    pixels.height = 0;
    pixels.alpha.clear();
    if (text.empty()) return false;
    Face& face = FaceFor(size);
    face.scratch.assign(text);
    // Blended: white glyphs whose alpha is the coverage, anti-aliased, in 32-bit ARGB.
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended(face.font, face.scratch.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) return false;
    SDL_Surface* argb = drawn->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? drawn
                            : SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    const bool ok = argb && argb->w > 0 && argb->h > 0 && SDL_LockSurface(argb) == 0;
    if (ok) {
        pixels.width = argb->w;
        pixels.height = argb->h;
        pixels.alpha.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
        for (int y = 0; y < argb->h; ++y) {
            // pitch counts bytes and may exceed 4 * w, so rows are stepped in bytes, while the
            // output is packed: at width 3, row 2 starts at alpha[6].
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<size_t>(y) * argb->pitch);
            uint8_t* out = &pixels.alpha[static_cast<size_t>(y) * static_cast<size_t>(argb->w)];
            // Alpha is the top byte of an ARGB8888 pixel: 0x80FFFFFF gives 128.
            for (int x = 0; x < argb->w; ++x) out[x] = static_cast<uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(argb);
    }
    // argb may be drawn itself, which must be freed only once.
    if (argb && argb != drawn) SDL_FreeSurface(argb);
    SDL_FreeSurface(drawn);
    return ok;
}

float Font::Width(std::string_view text, int size) {
    if (text.empty()) return 0.0f;
    Face& face = FaceFor(size);
    if (auto it = face.widths.find(text); it != face.widths.end()) return it->second;
    face.scratch.assign(text);
    int w = 0, h = 0;
    // A piece that cannot be measured counts as 0 wide, and that 0 is cached like any other width.
    if (TTF_SizeUTF8(face.font, face.scratch.c_str(), &w, &h) != 0) w = 0;
    const float width = static_cast<float>(w);
    // Emptying before the insert keeps the map at 4096 entries or fewer.
    if (face.widths.size() >= kMaxCachedWidths) face.widths.clear();
    face.widths.emplace(face.scratch, width);
    return width;
}

}  // namespace Engine
