// Screenshots as files: the same frame always gives the same bytes, what is written reads back
// pixel for pixel, and a file that is no readable PNG fails with its name in the message.
#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "FrontendTestSupport.h"
#include "frontend/Image.h"
#include "support/TempDataFolder.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Binary mode keeps line-ending bytes unchanged. A file that cannot be opened gives an empty
// string, not an error.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the caller reads them.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// Every channel varies, alpha included, so a format that dropped or reordered one would show.
Frontend::Image Pattern(int width, int height) {
    Frontend::Image image;
    image.width = width;
    image.height = height;
    // The first pixel is 0, 91, 182 and 273 % 256 = 17, four different values, and each channel
    // then moves by 37 from pixel to pixel.
    for (int i = 0; i < width * height; ++i)
        for (int k = 0; k < 4; ++k) image.rgba.push_back(static_cast<uint8_t>((i * 37 + k * 91) % 256));
    return image;
}

TEST(FrontendPngFile, TheSameFrameWrittenTwiceGivesTheSameBytesAndReadsBackPixelForPixel) {
    Engine::Testing::TempDataFolder scratch;
    FrontendTesting::OffscreenGame game(7);
    game.Frames(3);
    const Frontend::Image pattern = Pattern(13, 9);
    // The cast gives both pointers the same const type, without which the braced list has no
    // single element type.
    for (const Frontend::Image* image : {static_cast<const Frontend::Image*>(&game.frame), &pattern}) {
        SCOPED_TRACE(image == &pattern ? "a pattern with alpha" : "a frame of the game");
        Frontend::WritePng(scratch / "a.png", *image);
        Frontend::WritePng(scratch / "b.png", *image);
        const std::string a = Bytes(scratch / "a.png");
        // These eight bytes are the PNG signature. Checking them first also rules out two empty
        // strings passing as equal below.
        ASSERT_THAT(a, StartsWith("\x89PNG\r\n\x1a\n"));
        EXPECT_EQ(a, Bytes(scratch / "b.png"));
        const Frontend::Image back = Frontend::ReadPng(scratch / "a.png");
        EXPECT_EQ(back.width, image->width);
        EXPECT_EQ(back.height, image->height);
        // Compared inside EXPECT_TRUE so that a mismatch prints the short message rather than the
        // contents of both pixel vectors.
        EXPECT_TRUE(back.rgba == image->rgba) << "the pixels read back differ";
    }
}

TEST(FrontendPngFile, APngWithoutAlphaReadsAsOpaque) {
    Engine::Testing::TempDataFolder scratch;
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr) << SDL_GetError();
    auto* p = static_cast<uint8_t*>(rgb->pixels);
    const uint8_t colours[] = {10, 20, 30, 200, 150, 100};
    // Two pixels of three bytes fill the surface's only row, so the copy can ignore any padding at
    // the end of a row.
    std::copy(std::begin(colours), std::end(colours), p);
    ASSERT_EQ(IMG_SavePNG(rgb, (scratch / "rgb.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(rgb);
    const Frontend::Image back = Frontend::ReadPng(scratch / "rgb.png");
    ASSERT_EQ(back.width, 2);
    // Each RGB triple must come back with 255 added as its fourth byte.
    EXPECT_EQ(back.rgba, (std::vector<uint8_t>{10, 20, 30, 255, 200, 150, 100, 255}));
}

TEST(FrontendPngFile, AFileThatIsNoReadablePngIsNamedWithTheProblem) {
    Engine::Testing::TempDataFolder scratch;
    Frontend::WritePng(scratch / "good.png", Pattern(64, 64));
    const std::string good = Bytes(scratch / "good.png");
    std::string damaged = good;
    // The signature and header chunk take the first 33 bytes and the end chunk the last 12, so
    // both survive. The file still looks like a PNG and fails only while its contents are decoded.
    for (size_t i = 60; i < damaged.size() - 20; ++i) damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(bmp, nullptr);
    // A valid picture in another format: it must be refused for not being a PNG, even though
    // SDL_image can read BMP files.
    ASSERT_EQ(SDL_SaveBMP(bmp, (scratch / "picture.bmp").c_str()), 0);
    SDL_FreeSurface(bmp);
    WriteBytes(scratch / "empty.png", "");
    WriteBytes(scratch / "text.png", "not a png");
    // Half of the file keeps the signature, so this too passes as a PNG at first and fails later,
    // in decoding.
    WriteBytes(scratch / "truncated.png", good.substr(0, good.size() / 2));
    WriteBytes(scratch / "damaged.png", damaged);

    struct Case {
        const char* file;
        const char* problem;
    };
    // Files without a PNG signature and files that break off or are corrupt after it must give
    // different messages. missing.png is deliberately never created.
    const Case cases[] = {
        {"missing.png", "cannot open the file"},
        {"empty.png", "not a PNG file"},
        {"text.png", "not a PNG file"},
        {"picture.bmp", "not a PNG file"},
        {"truncated.png", "cannot read the image"},
        {"damaged.png", "cannot read the image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = scratch / c.file;
        try {
            Frontend::ReadPng(file);
            ADD_FAILURE() << "read as an image";
        } catch (const std::runtime_error& e) {
            // The message must start with the full path, a colon and the problem; further detail
            // may follow, so the libraries' own wording is not fixed here.
            EXPECT_THAT(e.what(), StartsWith(file.string() + ": " + c.problem));
        }
    }
}

TEST(FrontendPngFile, WritingNamesTheFileThatCouldNotBeWritten) {
    Engine::Testing::TempDataFolder scratch;
    // The folder in between is never created, so opening the file for writing fails.
    const std::filesystem::path missing = scratch / "missing" / "shot.png";
    try {
        Frontend::WritePng(missing, Pattern(2, 2));
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), StartsWith(missing.string() + ": cannot write the file"));
    }
    try {
        Frontend::WritePng(scratch / "none.png", Frontend::Image{});
        ADD_FAILURE() << "wrote an empty image";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("none.png: no image to write"));
    }
    // Refusing an empty image must not leave a file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(scratch / "none.png"));
}

}  // namespace
