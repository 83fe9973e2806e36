// The font draws what it measures: a piece of text as coverage from the top of its line box, as
// wide as the layout measured it, with the ink on the baseline the metrics give.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Font.h"

namespace Engine {
namespace {

/// Rows of pixels that hold ink: the first and one past the last (0, 0 without any).
std::pair<int, int> InkedRows(const TextPixels& p) {
    int first = -1, last = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.alpha[static_cast<size_t>(y * p.width + x)] > 64) {
                if (first < 0) first = y;
                last = y;
            }
    return first < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
}

long Coverage(const TextPixels& p) {
    long sum = 0;
    for (uint8_t a : p.alpha) sum += a;
    return sum;
}

TEST(FontPixels, APieceIsDrawnInItsLineBoxAsWideAsItMeasures) {
    auto font = Font::FromFile("DejaVuSans.ttf", {});
    TextPixels pixels;
    for (int size : {12, 32, 90}) {
        SCOPED_TRACE("size " + std::to_string(size));
        for (const char* text : {"Skirmish", "3 : 2", "x", "gy"}) {
            SCOPED_TRACE(text);
            ASSERT_TRUE(font->RenderAlpha(text, size, pixels));
            EXPECT_EQ(static_cast<float>(pixels.width), font->Width(text, size));
            // A descender may reach a row or two below the line box at small sizes.
            EXPECT_GE(static_cast<float>(pixels.height), font->Metrics(size).height);
            EXPECT_LE(static_cast<float>(pixels.height), font->Metrics(size).height * 1.15f + 1);
            EXPECT_EQ(pixels.alpha.size(), static_cast<size_t>(pixels.width * pixels.height));
            EXPECT_GT(Coverage(pixels), 0);
        }
    }
}

TEST(FontPixels, InkSitsOnTheBaselineAndDescendersGoBelowIt) {
    auto font = Font::FromFile("DejaVuSans.ttf", {});
    constexpr int kSize = 64;
    const FontMetrics m = font->Metrics(kSize);
    const int baseline = static_cast<int>(m.ascent);
    TextPixels pixels;
    ASSERT_TRUE(font->RenderAlpha("x", kSize, pixels));
    const auto [xTop, xBottom] = InkedRows(pixels);
    EXPECT_NEAR(xBottom, baseline, 1) << "an x stands on the baseline";
    EXPECT_GT(xTop, baseline - static_cast<int>(m.ascent * 0.8f)) << "an x is lower than a capital";
    ASSERT_TRUE(font->RenderAlpha("H", kSize, pixels));
    EXPECT_LT(InkedRows(pixels).first, xTop) << "a capital rises above an x";
    ASSERT_TRUE(font->RenderAlpha("g", kSize, pixels));
    EXPECT_GT(InkedRows(pixels).second, baseline + static_cast<int>(m.descent * 0.5f)) << "a g hangs below";
}

TEST(FontPixels, MoreTextIsMoreInkAndSpacesAndNothingAreBlank) {
    auto font = Font::FromFile("DejaVuSans.ttf", {});
    TextPixels pixels;
    ASSERT_TRUE(font->RenderAlpha("l", 40, pixels));
    const long one = Coverage(pixels);
    ASSERT_TRUE(font->RenderAlpha("lll", 40, pixels));
    EXPECT_NEAR(static_cast<double>(Coverage(pixels)), 3.0 * static_cast<double>(one),
                0.1 * static_cast<double>(one));
    ASSERT_TRUE(font->RenderAlpha("   ", 40, pixels));
    EXPECT_GT(pixels.width, 0);
    EXPECT_EQ(Coverage(pixels), 0);
    EXPECT_FALSE(font->RenderAlpha("", 40, pixels));
    EXPECT_EQ(pixels.width, 0);
    EXPECT_TRUE(pixels.alpha.empty());
}

}  // namespace
}  // namespace Engine
