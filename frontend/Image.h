#pragma once
// Image: a frame read back from the renderer, and PNG files of it (SDL2_image over libpng does the
// encoding, so a screenshot opens in any viewer and the same frame always gives the same bytes).

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/Color.h"

namespace Frontend {

/// 8-bit RGBA pixels, rows from the top, no padding.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    /// The pixel at (x, y) counted from the top left; throws std::out_of_range outside.
    Engine::Color At(int x, int y) const;
};

/// Writes image as an 8-bit RGBA PNG; throws std::runtime_error naming the file when it cannot.
void WritePng(const std::filesystem::path& file, const Image& image);
/// Throws std::runtime_error naming file and the system's reason when no file can be written
/// there, so that a long run does not end in a failed save. Tried for real: an existing file is
/// opened for writing (and left as it is), a missing one is created and removed again.
void CheckCanWrite(const std::filesystem::path& file);
/// Reads a PNG file into RGBA (any bit depth or colour type; an image without alpha reads as
/// opaque); throws std::runtime_error naming the file and the problem when it is missing, is no
/// PNG or cannot be decoded.
Image ReadPng(const std::filesystem::path& file);

}  // namespace Frontend
