// Text laid out with the real font (DejaVu Sans through SDL2_ttf, as in the window): wrapping at
// spaces and inside long words, line breaks, the nine alignments, rich text runs, and layouts
// redone only when something changed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/data/DataError.h"
#include "platform/ui/Font.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace Engine::Testing {
namespace {

// Lays out text components in rectangles of known size and checks the resulting lines, runs,
// positions and sizes. Expected widths are measured with the same font and size that the component
// uses, so the tests don't depend on exact glyph widths. Most tests call Layout() directly after
// changing a property and expect the new result without running a frame; the one that counts
// layouts steps the world instead. Runs are placed by their upper left corner with y pointing up,
// so later lines have smaller y.
constexpr int kSize = 20;

class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutTest() : font(Font::FromFile("DejaVuSans.ttf", {})) {}

    /// A text in a width x height rectangle centred on its pivot.
    template <class T = Text>
    T& MakeText(const std::string& content, float width, float height = 400) {
        // Both anchors coincide, so the size delta is the rectangle's full size and a test can
        // later resize it with SetSizeDelta alone.
        auto* text = ui.Make("text", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {width, height}, {}})
                         .GetSceneObject()
                         .AddComponent<T>();
        text->font = font.get();
        text->fontSize = kSize;
        text->text = content;
        return *text;
    }
    /// Each line's text, runs joined.
    static std::vector<std::string> Lines(const TextLayout& layout) {
        // Sized from lineCount rather than from the runs, so a blank line still gives an empty
        // string even if no run belongs to it.
        std::vector<std::string> lines(static_cast<size_t>(layout.lineCount));
        for (const TextRun& run : layout.runs) lines[static_cast<size_t>(run.line)] += layout.Piece(run);
        return lines;
    }
    float Width(const std::string& s) { return font->Width(s, kSize); }

    UiWorld ui{1080, 1920};
    std::unique_ptr<Font> font;
};

TEST_F(TextLayoutTest, TheRealFontMeasures) {
    const FontMetrics m = font->Metrics(kSize);
    EXPECT_GT(m.ascent, 0.0f);
    EXPECT_GT(m.descent, 0.0f);
    EXPECT_GE(m.height, m.ascent + m.descent);
    EXPECT_GE(m.lineSkip, m.height);
    EXPECT_GT(Width("WWWW"), 2 * Width("iiii")) << "a proportional font, not a count of characters";
    // The bound is 1.9 and not 2 because glyph widths are fitted to pixels at each size and
    // needn't scale exactly.
    EXPECT_GT(font->Width("WWWW", 40), 1.9f * Width("WWWW")) << "twice the size, about twice as wide";
    EXPECT_FLOAT_EQ(Width("Skirmish"), Width("Skirmish")) << "cached and stable";
    EXPECT_EQ(font->ResolvedPath(), std::filesystem::path(Font::kSystemFontFolder) / "DejaVuSans.ttf");
}

TEST_F(TextLayoutTest, WrapsAtSpacesBeforeTheWordThatCrossesTheEdge) {
    // Room for "alpha beta" but not for "alpha beta gamma" (words and spaces measure apart).
    const float width = Width("alpha") + Width(" ") + Width("beta") + Width(" ") + Width("gamma") - 1;
    // The width is one unit short of the first three words, so gamma must move down. The space at
    // each break belongs to neither line: the expected strings have no blanks at their ends.
    Text& text = MakeText("alpha beta gamma delta epsilon", width);
    const TextLayout& layout = text.Layout();
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"alpha beta", "gamma delta", "epsilon"}));
    for (const TextRun& run : layout.runs) EXPECT_LE(run.width, width);
    // Lines follow each other by the font's line distance.
    EXPECT_FLOAT_EQ(layout.runs[1].position.y - layout.runs[2].position.y, font->Metrics(kSize).lineSkip);

    // With Overflow the width no longer breaks lines, so the whole string becomes one line that is
    // wider than its rectangle.
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(Lines(text.Layout()), (std::vector<std::string>{"alpha beta gamma delta epsilon"}));
    EXPECT_GT(text.Layout().size.x, width);

    text.lineSpacing = 1.5f;
    text.text = "a\nb\n\nc";
    const TextLayout& lines = text.Layout();
    EXPECT_EQ(Lines(lines), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_FLOAT_EQ(lines.lineHeight, 1.5f * font->Metrics(kSize).lineSkip);
    // Line spacing stretches the steps between lines but not the last line itself: four lines make
    // three steps of lineHeight plus one plain font height. The blank third line counts as a full
    // step.
    EXPECT_FLOAT_EQ(lines.size.y, 3 * lines.lineHeight + font->Metrics(kSize).height);
}

TEST_F(TextLayoutTest, AWordWiderThanTheRectangleBreaksBetweenCharacters) {
    const std::string word = "Supercalifragilistic";
    // Room for about six letters, so the 20-letter word needs several lines. It starts on a line
    // of its own after "go" instead of filling up the first one.
    const float width = Width("Superc");
    Text& text = MakeText("go " + word, width);
    const std::vector<std::string> lines = Lines(text.Layout());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "go");
    std::string joined;
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_FALSE(lines[i].empty());
        joined += lines[i];
    }
    // Joining the pieces must give back the exact word: breaking inside it neither drops a
    // character nor adds a hyphen.
    EXPECT_EQ(joined, word);
    for (const TextRun& run : text.Layout().runs) EXPECT_LE(run.width, width + 0.01f);

    text.GetRectTransform().SetSizeDelta({1, 400});  // narrower than any letter: one per line
    // A line takes at least one character even when none fits, otherwise the layout could never
    // advance. That makes 2 lines for "go" and 20 for the word, 22 in all; the space gets none.
    EXPECT_EQ(text.Layout().lineCount, 2 + static_cast<int>(word.size()));
}

struct AlignCase {
    TextAnchor anchor;
    float across;   // 0 left, 0.5 centre, 1 right
    float fromTop;  // 0 upper, 0.5 middle, 1 lower
};

TEST_F(TextLayoutTest, NineAlignmentsPlaceEachLineAndTheBlockInTheRectangle) {
    const AlignCase cases[] = {{TextAnchor::UpperLeft, 0, 0},          {TextAnchor::UpperCenter, 0.5f, 0},
                               {TextAnchor::UpperRight, 1, 0},         {TextAnchor::MiddleLeft, 0, 0.5f},
                               {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
                               {TextAnchor::LowerLeft, 0, 1},          {TextAnchor::LowerCenter, 0.5f, 1},
                               {TextAnchor::LowerRight, 1, 1}};
    Text& text = MakeText("short\na much longer line", 600, 300);
    const Rect rect = text.GetRectTransform().GetRect();  // (-300, -150) to (300, 150)
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        text.alignment = c.anchor;
        const TextLayout& layout = text.Layout();
        ASSERT_EQ(layout.runs.size(), 2u);
        for (const TextRun& run : layout.runs) {
            // The free width is shared out by the across factor for each line separately. A run
            // 100 wide in the 600 wide rectangle starts at -300 + 0.5 * 500 = -50 when centred and
            // at 200 when right aligned.
            const float left = rect.xMin() + c.across * (rect.width - run.width);
            EXPECT_NEAR(run.position.x, left, 1e-3f);
        }
        const float blockTop = layout.runs[0].position.y;
        // A run's position is its top edge, so the bottom of the block lies one font height below
        // the top of the last line.
        const float blockBottom = layout.runs[1].position.y - layout.metrics.height;
        EXPECT_NEAR(blockTop - blockBottom, layout.size.y, 1e-3f);
        // Vertically the block moves as a whole. If it were 50 high, the gap above it would be 0
        // for upper, 125 for middle and 250 for lower.
        EXPECT_NEAR(rect.yMax() - blockTop, c.fromTop * (rect.height - layout.size.y), 1e-3f);
    }
}

TEST_F(TextLayoutTest, RichTextRunsCarryTheirColoursAlongTheLine) {
    auto& text = MakeText<RichText>("<color=#FF0000>3</color> vs <color=#0000FF>2</color>", 600);
    text.color = Color(1, 1, 1, 1);
    const TextLayout& layout = text.Layout();
    ASSERT_EQ(layout.runs.size(), 3u);
    EXPECT_EQ(layout.Piece(layout.runs[0]), "3");
    EXPECT_EQ(layout.Piece(layout.runs[1]), " vs ");
    EXPECT_EQ(layout.Piece(layout.runs[2]), "2");
    // The text's own colour is opaque white here, so the tag colours come through unchanged and
    // the untagged run shows plain white.
    EXPECT_EQ(layout.runs[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(layout.runs[1].color, Color(1, 1, 1, 1));
    EXPECT_EQ(layout.runs[2].color, Color(0, 0, 1, 1));
    for (size_t i = 0; i + 1 < layout.runs.size(); ++i)
        EXPECT_FLOAT_EQ(layout.runs[i].position.x + layout.runs[i].width, layout.runs[i + 1].position.x);
    // The spaces at both ends of the middle run keep their width, since the line goes on after
    // them; the runs must join without gaps.
    EXPECT_FLOAT_EQ(layout.runs[1].width, Width(" vs "));

    // The plain kind shows the same string as written, tags and all.
    Text& plain = MakeText(text.text, 2000);
    // A width of 2000 leaves room for the tags as well, so the string stays on one line and in one
    // run.
    ASSERT_EQ(plain.Layout().runs.size(), 1u);
    EXPECT_EQ(plain.Layout().Piece(plain.Layout().runs[0]), text.text);
}

TEST_F(TextLayoutTest, LayoutIsRedoneOnlyWhenSomethingChanged) {
    Text& text = MakeText("Level 7", 300);
    ui.Step();
    // The first frame may lay out the text, so later counts are compared with this one instead of
    // with a fixed number.
    const int laidOut = text.LayoutCount();
    ui.world().Steps(5);
    EXPECT_EQ(text.LayoutCount(), laidOut);
    text.text = "Level 8";
    ui.Step();
    EXPECT_EQ(text.LayoutCount(), laidOut + 1);
    // Assigning an equal value must not count as a change, so a caller can write the same text
    // every frame without paying for a layout.
    text.text = "Level 8";  // the same text again
    ui.Step();
    EXPECT_EQ(text.LayoutCount(), laidOut + 1);
    text.fontSize = 30;
    ui.Step();
    EXPECT_EQ(text.LayoutCount(), laidOut + 2);
    // The text itself is untouched here; a new rectangle alone must cause one more layout.
    text.GetRectTransform().SetSizeDelta({200, 100});
    ui.Step();
    EXPECT_EQ(text.LayoutCount(), laidOut + 3);
}

TEST_F(TextLayoutTest, ATextWithoutAFontUsesTheDefaultOne) {
    Text& text = MakeText("hello", 300);
    text.font = nullptr;
    EXPECT_EQ(text.Layout().lineCount, 1);
    EXPECT_FLOAT_EQ(text.Layout().runs[0].width, Width("hello"));
    EXPECT_EQ(ui.ui().DefaultFont().ResolvedPath(), font->ResolvedPath());
}

TEST(Font, UnknownFilesAndPathsAreRefused) {
    // An unknown name, a path that climbs out of its folder, an absolute path and an empty name
    // all get the same error, which quotes the name as given.
    for (const char* name : {"NoSuchFont.ttf", "../dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", ""}) {
        SCOPED_TRACE(name);
        try {
            Font::FromFile(name, {});
            // Reached when FromFile didn't throw. The failure is recorded without leaving the
            // loop, so the remaining names are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.Member(), "file");
            EXPECT_NE(e.Cause().find("no font file '" + std::string(name) + "'"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace Engine::Testing
