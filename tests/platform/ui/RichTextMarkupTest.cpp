// Colour tags: what shows and in which colour, nesting, and bad markup shown as plain text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RichTextMarkup.h"

namespace Engine::Testing {
namespace {

// Feeds marked-up strings to RichTextMarkup::Parse and checks the two things it fills in: the text
// left to show and the coloured spans over it. Each MarkupCase lists its expected pieces in order;
// joined they must equal the visible text, and one by one they must match the spans. The base
// colour is one half in every channel, so it can't be mistaken for a tag's colour, and its alpha
// scales the alpha of each tag.
const Color kBase(0.5f, 0.5f, 0.5f, 0.5f);
const Color kRed(1, 0, 0, 0.5f);  // tag alpha 1 times the base alpha
const Color kBlue(0, 0, 1, 0.5f);
const Color kGreen(0, 128.0f / 255.0f, 0, 0.5f);

struct Piece {
    std::string text;
    Color color;
};

struct MarkupCase {
    const char* name;
    const char* source;
    std::vector<Piece> pieces;
};

class RichTextParsing : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextParsing, VisibleTextAndColours) {
    RichTextMarkup markup;
    // Both outputs start out filled, so the test fails if Parse appends to them instead of
    // replacing what they held.
    std::string visible = "left over from before";
    std::vector<TextSpan> spans(3);
    markup.Parse(GetParam().source, kBase, visible, spans);

    std::string expectedVisible;
    for (const Piece& p : GetParam().pieces) expectedVisible += p.text;
    EXPECT_EQ(visible, expectedVisible);
    // A wrong count ends the test here, because the loop below indexes both lists with the same i.
    ASSERT_EQ(spans.size(), GetParam().pieces.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(visible.substr(spans[i].begin, spans[i].length), GetParam().pieces[i].text) << "span " << i;
        const Color got = spans[i].color, want = GetParam().pieces[i].color;
        EXPECT_NEAR(got.r, want.r, 1e-6f) << "span " << i;
        EXPECT_NEAR(got.g, want.g, 1e-6f) << "span " << i;
        EXPECT_NEAR(got.b, want.b, 1e-6f) << "span " << i;
        EXPECT_NEAR(got.a, want.a, 1e-6f) << "span " << i;
    }
}

// Markup that can't be honoured stays in the text in the colour around it, while good tags beside
// it still work: the unclosed outer tag shows as written, yet the inner b is blue. Neighbouring
// text of one colour forms a single span, so the empty pair yields xy as one piece. Hex 80 is 128,
// giving an alpha of 0.5 * 128 / 255, about 0.251.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParsing,
    ::testing::Values(
        MarkupCase{"no_tags", "3 vs 2", {{"3 vs 2", kBase}}},
        MarkupCase{"standings_of_two_teams",
                   "<color=#FF0000>3</color> vs <color=#0000FF>2</color>",
                   {{"3", kRed}, {" vs ", kBase}, {"2", kBlue}}},
        MarkupCase{"lower_case_digits_and_alpha",
                   "<color=#ff000080>a</color>",
                   {{"a", Color(1, 0, 0, 0.5f * 128 / 255.0f)}}},
        MarkupCase{"a_colour_name", "<color=green>ok</color>!", {{"ok", kGreen}, {"!", kBase}}},
        MarkupCase{"nested_tags",
                   "a<color=#F00>b<color=#00F>c</color>d</color>e",
                   {{"a", kBase}, {"b", kRed}, {"c", kBlue}, {"d", kRed}, {"e", kBase}}},
        MarkupCase{"an_empty_pair", "x<color=#F00></color>y", {{"xy", kBase}}},
        MarkupCase{"unclosed_tag_shows_as_text", "<color=#FF0000>3 vs 2", {{"<color=#FF0000>3 vs 2", kBase}}},
        MarkupCase{"unclosed_inner_tag",
                   "<color=#F00>a<color=#00F>b</color>",
                   {{"<color=#F00>a", kBase}, {"b", kBlue}}},
        MarkupCase{"closing_tag_with_nothing_open", "a</color>b", {{"a</color>b", kBase}}},
        MarkupCase{
            "value_that_is_no_colour", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kBase}}},
        MarkupCase{"tag_without_its_end", "<color=#F00 x", {{"<color=#F00 x", kBase}}},
        MarkupCase{"quoted_value", "<color=\"#F00\">x</color>", {{"<color=\"#F00\">x</color>", kBase}}},
        MarkupCase{"tags_not_understood", "<b>bold</b> <size=3>", {{"<b>bold</b> <size=3>", kBase}}},
        MarkupCase{"a_lone_angle_bracket", "1 < 2 <color=#F00>></color>", {{"1 < 2 ", kBase}, {">", kRed}}},
        MarkupCase{"empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine::Testing
