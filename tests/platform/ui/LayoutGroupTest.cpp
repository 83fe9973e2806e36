// Layout groups placing lists: padding, spacing, alignment, controlled and expanded sizes,
// inactive children skipped, preferred sizes of images and wrapping texts.
#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "platform/ui/Font.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Engine::Testing {
namespace {

// A 400 x 600 panel in the middle of a 1080 x 1920 canvas: in world (screen) pixels it runs from
// (340, 660) to (740, 1260).
class LayoutGroupTest : public ::testing::Test {
protected:
    LayoutGroupTest() : panel(ui.Make("list", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {400, 600}, {}})) {}

    template <class G>
    G& AddGroup() {
        auto& group = *panel.GetSceneObject().AddComponent<G>();
        group.padding = {10, 10, 20, 20};
        group.spacing = 5;
        return group;
    }
    RectTransform& Child(Vector2 size) {
        return ui.Make("row", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, size, {}}, &panel.GetSceneObject());
    }
    static Vector2 BottomLeft(const RectTransform& r) { return XY(r.GetWorldCorners()[0]); }
    static Vector2 TopRight(const RectTransform& r) { return XY(r.GetWorldCorners()[2]); }

    UiWorld ui{1080, 1920};
    RectTransform& panel;
};

TEST_F(LayoutGroupTest, AVerticalListStacksRowsFromTheTopAtFullWidth) {
    auto& group = AddGroup<VerticalLayoutGroup>();
    group.childControlHeight = false;
    group.childForceExpandHeight = false;
    RectTransform& first = Child({10, 50});
    RectTransform& hidden = Child({10, 999});
    RectTransform& second = Child({10, 30});
    RectTransform& third = Child({10, 40});
    hidden.GetSceneObject().SetActive(false);
    ui.Step();

    ExpectNear(TopRight(first), {730, 1240}, "first row top-right");
    ExpectNear(BottomLeft(first), {350, 1190}, "first row bottom-left");
    ExpectNear(TopRight(second), {730, 1185}, "second row, spacing 5 below, the inactive row skipped");
    ExpectNear(BottomLeft(third), {350, 1110}, "third row bottom-left");
    EXPECT_FLOAT_EQ(group.TotalPreferredSize(1), 20 + 50 + 5 + 30 + 5 + 40 + 20);

    hidden.GetSceneObject().SetActive(true);
    ui.Step();
    ExpectNear(TopRight(second), {730, 1240 - 50 - 5 - 999 - 5}, "an activated row takes its place");
}

TEST_F(LayoutGroupTest, ChildrenKeepTheirSizesAndAreAlignedWhenNotControlled) {
    auto& group = AddGroup<VerticalLayoutGroup>();
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    group.childAlignment = TextAnchor::LowerCenter;
    RectTransform& a = Child({100, 50});
    RectTransform& b = Child({200, 30});
    ui.Step();
    // The block of 50 + 5 + 30 sits on the bottom padding, each row centred across.
    ExpectNear(BottomLeft(b), {440, 680}, "last row on the bottom padding");
    ExpectNear(TopRight(b), {640, 710}, "last row keeps its size");
    ExpectNear(BottomLeft(a), {490, 715}, "first row above it, centred");
    ExpectNear(a.GetRect().Size(), {100, 50}, "first row keeps its size");
}

TEST_F(LayoutGroupTest, AHorizontalGroupSharesTheRoomAmongExpandedChildren) {
    AddGroup<HorizontalLayoutGroup>();
    RectTransform& a = Child({1, 1});
    RectTransform& b = Child({1, 1});
    RectTransform& c = Child({1, 1});
    ui.Step();
    const float share = (380.0f - 2 * 5) / 3;
    for (RectTransform* r : {&a, &b, &c}) ExpectNear(r->GetRect().Size(), {share, 560}, "shared size");
    ExpectNear(BottomLeft(a), {350, 680}, "first cell");
    ExpectNear(BottomLeft(c), {350 + 2 * (share + 5), 680}, "third cell");
    ExpectNear(TopRight(c), {730, 1240}, "last cell reaches the padding");
}

TEST_F(LayoutGroupTest, ControlledSizesComeFromImagesAndWrappingTexts) {
    auto& group = AddGroup<VerticalLayoutGroup>();
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    Sprite icon("ui/Icon.png", 64, 48);
    RectTransform& iconRow = Child({1, 1});
    iconRow.GetSceneObject().AddComponent<Image>()->sprite = &icon;

    auto font = Font::FromFile("DejaVuSans.ttf", {});
    RectTransform& textRow = Child({1, 1});
    auto* text = textRow.GetSceneObject().AddComponent<Text>();
    text->font = font.get();
    text->fontSize = 20;
    text->text = std::string(60, 'x') + " " + std::string(60, 'x');  // wider than the panel
    ui.Step();

    ExpectNear(iconRow.GetRect().Size(), {64, 48}, "the sprite's size");
    // The text's preferred width is its unwrapped line, more than the panel: it gets the inner
    // width (clamped), and its height is that of the lines it wraps into at that width.
    EXPECT_FLOAT_EQ(textRow.GetRect().width, 380);
    const TextLayout& layout = text->Layout();
    EXPECT_GE(layout.lineCount, 2);
    EXPECT_FLOAT_EQ(textRow.GetRect().height, layout.size.y);
    ExpectNear(TopRight(textRow), {730, 1240 - 48 - 5}, "below the icon row");
}

}  // namespace
}  // namespace Engine::Testing
