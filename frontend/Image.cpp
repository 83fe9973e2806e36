/*
 * Moves pixels between memory and PNG files by way of SDL surfaces. WritePng lays a surface over
 * the caller's buffer and encodes it, while ReadPng decodes, converts to one fixed byte order and
 * copies the rows into a tightly packed Image. File failures leave as std::runtime_error whose
 * text begins with the path, built by Failure. CheckCanWrite shares no state with the others, so a
 * caller can run it long before there is a picture to save.
 */
#include "frontend/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace Frontend {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::runtime_error Failure(const std::filesystem::path& file, const std::string& what) {
    return std::runtime_error(file.string() + ": " + what);
}

}  // namespace

Engine::Color Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside a " +
                                std::to_string(width) + "x" + std::to_string(height) + " image");
    // Four bytes a pixel, rows without gaps: in a 4x3 image pixel (1, 2) starts at byte (2 * 4 +
    // 1) * 4 = 36. Widening to size_t before multiplying keeps a large image from overflowing int.
    const uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return Engine::Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void WritePng(const std::filesystem::path& file, const Image& image) {
    // The surface below gets a bare pointer with no length, so a buffer shorter than width *
    // height * 4 would be read past its end. A 2x3 image must hold exactly 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        throw Failure(file, "no image to write");
    // A view of the pixels, not a copy; the library only reads them.
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) throw Failure(file, std::string("cannot hold the image (") + SDL_GetError() + ")");
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw Failure(file, std::string("cannot write the file (") + IMG_GetError() + ")");
}

void CheckCanWrite(const std::filesystem::path& file) {
    auto fail = [&file](int error) {
        throw Failure(file, std::string("cannot write the file (") + std::strerror(error) + ")");
    };
    // Neither O_CREAT nor O_TRUNC, so a missing file stays missing here and an existing one keeps
    // its contents.
    int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    // Only a missing name goes on to the creation attempt; a refused permission or a directory
    // ends here, because fail always throws.
    if (errno != ENOENT) fail(errno);
    // O_EXCL: a file that appeared meanwhile is someone else's and not removed.
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) fail(errno);
    ::close(fd);
    ::unlink(file.c_str());
}

Image ReadPng(const std::filesystem::path& file) {
    std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> in(SDL_RWFromFile(file.c_str(), "rb"), &SDL_RWclose);
    if (!in) throw Failure(file, std::string("cannot open the file (") + SDL_GetError() + ")");
    // Only a PNG: the library would read a BMP or a JPEG as readily, which is not what was saved.
    if (!IMG_isPNG(in.get())) throw Failure(file, "not a PNG file");
    // The loader leaves the stream open, so closing it stays with in.
    SurfacePtr loaded(IMG_LoadPNG_RW(in.get()), &SDL_FreeSurface);
    if (!loaded) throw Failure(file, std::string("cannot read the image (") + IMG_GetError() + ")");
    // RGBA32 means the bytes R, G, B, A in memory on any byte order, which is the layout At
    // indexes.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!rgba) throw Failure(file, std::string("cannot convert the image (") + SDL_GetError() + ")");

    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const size_t stride = static_cast<size_t>(image.width) * 4;
    image.rgba.resize(stride * static_cast<size_t>(image.height));
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because SDL may pad its rows: pitch can exceed the 12 bytes that three
    // pixels need.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.rgba[stride * static_cast<size_t>(y)],
                    pixels + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), stride);
    return image;
}

}  // namespace Frontend
