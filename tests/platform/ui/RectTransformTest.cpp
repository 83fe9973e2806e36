// UI rectangles: anchors, pivot and size against the parent, world corners, the two-way link with
// the Transform's localPosition, re-parenting and copies.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/data/FieldIO.h"
#include "platform/data/Instantiate.h"

namespace Engine::Testing {
namespace {

// A 1000 x 2000 screen and a canvas without a scaler: the canvas rectangle is (-500, -1000,
// 1000, 2000) around its pivot, which sits at (500, 1000) in world (screen) pixels.
constexpr int kScreenW = 1000;
constexpr int kScreenH = 2000;

// The layout's braces hold anchorMin, anchorMax, pivot, sizeDelta and anchoredPosition, in that
// order. The size is the parent's size times (anchorMax - anchorMin), plus sizeDelta. The
// rectangle's minimum in its own space is -pivot * size, because its origin is its pivot.
struct PlacementCase {
    const char* name;
    RectLayout layout;
    Rect rect;              // in its own space
    // Where the pivot lies, measured from the canvas's pivot in the middle of the screen. For
    // top_right_corner the anchor is at (500, 1000), and the anchoredPosition (-10, -20) gives
    // (490, 980).
    Vector2 localPosition;  // in the canvas's space
    // The canvas's pivot plus localPosition plus the rectangle's minimum. For top_right_corner, x
    // is 500 + 490 - 100 = 890 and y is 1000 + 980 - 50 = 1930.
    Vector2 worldBottomLeft;
};

class RectPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(RectPlacement, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    const PlacementCase& c = GetParam();
    UiWorld ui(kScreenW, kScreenH);
    RectTransform& rect = ui.Make("element", c.layout);

    // Read before any step, so the rectangle must be worked out on demand from the layout.
    const Rect r = rect.GetRect();
    ExpectNear(r.Min(), c.rect.Min(), "rect min");
    ExpectNear(r.Size(), c.rect.Size(), "rect size");
    ExpectNear(XY(rect.GetTransform().LocalPosition()), c.localPosition, "localPosition");
    // The corners run clockwise from the bottom-left: 0 bottom-left, 1 top-left, 2 top-right, 3
    // bottom-right. Widths and heights can be added to world points directly, because here one
    // canvas unit is one pixel and nothing is rotated.
    const auto corners = rect.GetWorldCorners();
    ExpectNear(XY(corners[0]), c.worldBottomLeft, "bottom-left corner");
    ExpectNear(XY(corners[1]), c.worldBottomLeft + Vector2(0, c.rect.height), "top-left corner");
    ExpectNear(XY(corners[2]), c.worldBottomLeft + c.rect.Size(), "top-right corner");
    ExpectNear(XY(corners[3]), c.worldBottomLeft + Vector2(c.rect.width, 0), "bottom-right corner");
    EXPECT_TRUE(rect.ContainsWorldPoint(c.worldBottomLeft + c.rect.Size() * 0.5f));
    // One pixel out past the bottom-left corner is already outside.
    EXPECT_FALSE(rect.ContainsWorldPoint(c.worldBottomLeft - Vector2(1, 1)));
    // Nothing has moved the Transform, so the position given in the layout must come back
    // unchanged even where the anchors are apart.
    ExpectNear(rect.AnchoredPosition(), c.layout.anchoredPosition, "anchoredPosition kept");

    ui.Step();  // the layout pass agrees with what was read on demand
    ExpectNear(XY(rect.GetTransform().LocalPosition()), c.localPosition, "localPosition after a pass");
}

// Where the anchors are apart, anchoredPosition is measured from the point between them that the
// pivot picks. In stretched_with_margins the size is 1000 - 40 = 960 by 2000 - 100 = 1900, and the
// centred pivot sits 10 right of the canvas's middle. The left margin is then 500 + 10 - 480 = 30,
// the right one 10, and 50 remain above and below. In stretched_with_offset_pivot the pivot (0, 0)
// picks anchorMin, which lies at (-250, -1000), and adding 5 each way gives (-245, -995).
INSTANTIATE_TEST_SUITE_P(Placements, RectPlacement,
                         ::testing::Values(PlacementCase{"bottom_left_corner",
                                                         {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}},
                                                         {0, 0, 100, 50},
                                                         {-490, -980},
                                                         {10, 20}},
                                           PlacementCase{"top_left_corner",
                                                         {{0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}},
                                                         {0, -50, 100, 50},
                                                         {-490, 980},
                                                         {10, 1930}},
                                           PlacementCase{"top_right_corner",
                                                         {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}},
                                                         {-100, -50, 100, 50},
                                                         {490, 980},
                                                         {890, 1930}},
                                           PlacementCase{"bottom_right_corner",
                                                         {{1, 0}, {1, 0}, {1, 0}, {100, 50}, {-10, 20}},
                                                         {-100, 0, 100, 50},
                                                         {490, -980},
                                                         {890, 20}},
                                           PlacementCase{
                                               "centred",
                                               {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {30, -40}},
                                               {-100, -50, 200, 100},
                                               {30, -40},
                                               {430, 910}},
                                           PlacementCase{"corner_anchor_centred_pivot",
                                                         {{1, 0}, {1, 0}, {.5f, .5f}, {200, 100}, {-150, 80}},
                                                         {-100, -50, 200, 100},
                                                         {350, -920},
                                                         {750, 30}},
                                           PlacementCase{"stretched_over_the_parent",
                                                         {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}},
                                                         {-500, -1000, 1000, 2000},
                                                         {0, 0},
                                                         {0, 0}},
                                           PlacementCase{"stretched_with_margins",
                                                         {{0, 0}, {1, 1}, {.5f, .5f}, {-40, -100}, {10, 0}},
                                                         {-480, -950, 960, 1900},
                                                         {10, 0},
                                                         {30, 50}},
                                           PlacementCase{"top_bar_stretched_across",
                                                         {{0, 1}, {1, 1}, {0, 1}, {0, 120}, {0, 0}},
                                                         {0, -120, 1000, 120},
                                                         {-500, 1000},
                                                         {0, 1880}},
                                           PlacementCase{"stretched_with_offset_pivot",
                                                         {{0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {0, 0}, {5, 5}},
                                                         {0, 0, 500, 1000},
                                                         {-245, -995},
                                                         {255, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel's pivot is at (530, 960) in world pixels, so the panel runs from (430, 910) to (630,
// 1010). The expected world corners of both children follow from that.
TEST(RectTransform, NestedRectanglesAreRelativeToTheirParent) {
    UiWorld ui(kScreenW, kScreenH);
    RectTransform& panel = ui.Make("panel", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {30, -40}});
    RectTransform& badge =
        ui.Make("badge", {{1, 1}, {1, 1}, {1, 1}, {20, 10}, {-5, -5}}, &panel.GetSceneObject());
    RectTransform& fill =
        ui.Make("fill", {{0, 0}, {1, 1}, {0, 0}, {-20, -20}, {10, 10}}, &panel.GetSceneObject());

    // The badge's pivot is 5 in from the panel's top-right corner.
    ExpectNear(XY(badge.GetTransform().LocalPosition()), {95, 45}, "badge localPosition");
    // The panel's corner (630, 1010) less 5 each way. The badge's pivot is its own top-right
    // corner, so that corner lands exactly there.
    ExpectNear(XY(badge.GetWorldCorners()[2]), {625, 1005}, "badge top-right corner");
    // Stretched over 200 x 100 with a sizeDelta of -20 each way, which leaves 180 x 80. The offset
    // of 10 from the bottom-left then makes an even margin of 10 all round.
    ExpectNear(fill.GetRect().Size(), {180, 80}, "fill size");
    ExpectNear(XY(fill.GetWorldCorners()[0]), {440, 920}, "fill bottom-left corner");

    // Growing the panel re-lays both children at once.
    panel.SetSizeDelta({300, 200});
    // Half of the panel is now 150 x 100, so the badge's pivot is at (150 - 5, 100 - 5). No step
    // runs between the setter and these reads, so a change to the parent has to reach its children
    // on demand.
    ExpectNear(XY(badge.GetTransform().LocalPosition()), {145, 95}, "badge after the panel grew");
    ExpectNear(fill.GetRect().Size(), {280, 180}, "fill after the panel grew");
}

// What the Transform and the rectangle say of each other, whichever side is written.
TEST(RectTransform, AnchoredPositionAndLocalPositionFollowEachOther) {
    // The anchor is the canvas's top-right corner, (500, 1000) in the canvas's space. Throughout
    // this test localPosition is that corner plus anchoredPosition.
    UiWorld ui(kScreenW, kScreenH);
    RectTransform& rect = ui.Make("corner", {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}});
    Transform& t = rect.GetTransform();

    rect.SetAnchoredPosition({-30, -40});
    ExpectNear(XY(t.LocalPosition()), {470, 960}, "setting anchoredPosition moves the Transform");

    // Read back as 400 - 500 = -100 and 900 - 1000 = -100. The layout has no depth, so the z of 7
    // must survive the reading.
    t.SetLocalPosition({400, 900, 7});  // as the alignment to a world point does
    ExpectNear(rect.AnchoredPosition(), {-100, -100}, "localPosition read back");
    EXPECT_FLOAT_EQ(t.LocalPosition().z, 7.0f) << "z is left alone";
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 400.0f) << "reading does not move the Transform";

    // World (950, 1950) is (450, 950) from the canvas's pivot, which is 50 short of the corner
    // each way.
    t.SetPosition({950, 1950, 0});  // a world position: 50 in from the top-right corner
    ui.Step();
    ExpectNear(rect.AnchoredPosition(), {-50, -50}, "world position read back after a pass");

    // A field written directly (data, a property track) moves the Transform at the next read.
    DataPath path("track");
    ReadContext ctx(path, nullptr);
    // The record names anchoredPosition alone; the anchors, pivot and size keep their values,
    // which is why the result is still measured from (500, 1000).
    ReadRecord(Json::parse(R"({"anchoredPosition": {"x": -1, "y": -2}})"), rect, ctx);
    ui.Step();
    ExpectNear(XY(t.LocalPosition()), {499, 998}, "field write applied");

    // Both written since the last read: the field wins.
    t.SetLocalPosition({0, 0, 0});
    ReadRecord(Json::parse(R"({"anchoredPosition": {"x": -3, "y": -4}})"), rect, ctx);
    // This first read settles the conflict: the Transform's (0, 0) is dropped and it is moved to
    // (500 - 3, 1000 - 4).
    ExpectNear(rect.AnchoredPosition(), {-3, -4}, "the field wins");
    ExpectNear(XY(t.LocalPosition()), {497, 996}, "the Transform follows the field");

    // A rectangle set while the Transform moved keeps the move (the setter reads it first).
    t.SetLocalPosition({480, 980, 0});
    // If the setter laid out from the stored (-3, -4) without first reading the Transform, the
    // move to (480, 980) would be undone. Read first, it becomes 480 - 500 = -20 and 980 - 1000 =
    // -20. The new size does not disturb this, because the pivot stays in place.
    rect.SetSizeDelta({10, 10});
    ExpectNear(rect.AnchoredPosition(), {-20, -20}, "move kept through another setter");
}

// The second argument of SetParent decides which side is kept. With false the layout values stay
// and the item lands elsewhere in the world; with true the world placement stays and
// anchoredPosition is worked out again.
TEST(RectTransform, ReparentingKeepsTheAnchoredPositionUnlessTheWorldPlacementIsKept) {
    UiWorld ui(kScreenW, kScreenH);
    RectTransform& left = ui.Make("left", {{0, 0}, {0, 0}, {0, 0}, {400, 400}, {0, 0}});
    RectTransform& right = ui.Make("right", {{1, 0}, {1, 0}, {1, 0}, {200, 200}, {0, 0}});
    RectTransform& item =
        ui.Make("item", {{1, 1}, {1, 1}, {1, 1}, {10, 10}, {-5, -5}}, &left.GetSceneObject());
    ExpectNear(XY(item.GetWorldCorners()[2]), {395, 395}, "in the left panel's corner");

    // The right panel covers x from 800 to 1000 and y from 0 to 200. The same (-5, -5) now counts
    // from its corner (1000, 200) and gives (995, 195).
    item.GetTransform().SetParent(&right.GetTransform(), false);
    ExpectNear(item.AnchoredPosition(), {-5, -5}, "anchoredPosition kept");
    ExpectNear(XY(item.GetWorldCorners()[2]), {995, 195}, "laid out in the right panel's corner");

    item.GetTransform().SetParent(&left.GetTransform(), true);
    ExpectNear(XY(item.GetWorldCorners()[2]), {995, 195}, "world placement kept");
    // Counted from the left panel's top-right corner at (400, 400): 995 - 400 = 595 and 195 - 400
    // = -205. The item now lies outside its parent, which is allowed.
    ExpectNear(item.AnchoredPosition(), {595, -205}, "anchoredPosition follows the kept placement");
}

TEST(RectTransform, ACopyUnderAnotherParentIsLaidOutAsTheTemplateIs) {
    UiWorld ui(kScreenW, kScreenH);
    RectTransform& panel = ui.Make("panel", {{0, 0}, {0, 0}, {0, 0}, {300, 300}, {100, 100}});
    // A detached template: never laid out, its Transform says nothing useful.
    auto templ = SceneObject::CreateDetached("notice");
    // A position that does not match the layout on purpose. If the copy took it for a move of the
    // Transform, its anchoredPosition would be derived from it and the (-10, -10) from the data
    // would be lost.
    templ->GetTransform().SetLocalPosition({12345, 678, 0});
    auto* templRect = templ->AddComponent<RectTransform>();
    DataPath path("notice.json");
    ReadContext ctx(path, nullptr);
    // The record is read into the detached template, which has no parent rectangle to be laid out
    // against.
    ReadRecord(Json::parse(R"({"anchorMin": {"x": 1, "y": 1}, "anchorMax": {"x": 1, "y": 1},
        "pivot": {"x": 1, "y": 1}, "sizeDelta": {"x": 50, "y": 20}, "anchoredPosition": {"x": -10, "y": -10}})"),
               *templRect, ctx);

    SceneObject* copy = Instantiate(*templ, &panel.GetTransform());
    auto* copyRect = copy->GetComponent<RectTransform>();
    ExpectNear(copyRect->AnchoredPosition(), {-10, -10}, "anchoredPosition of the template");
    // The panel runs from (100, 100) to (400, 400), so the copy's top-right corner is at 400 - 10
    // each way. It is read without a step, so the copy is laid out under its new parent on demand.
    ExpectNear(XY(copyRect->GetWorldCorners()[2]), {390, 390}, "10 in from the panel's top-right corner");
}

TEST(RectTransform, ScreenResizeReLaysTheChildren) {
    UiWorld ui(kScreenW, kScreenH);
    RectTransform& corner = ui.Make("corner", {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}});
    RectTransform& bar = ui.Make("bar", {{0, 1}, {1, 1}, {.5f, 1}, {0, 120}, {0, 0}});
    // This pass lays everything out at the old size first, so the reads after the resize would
    // show any stale result.
    ui.Step();

    // The canvas's bottom-left stays at world (0, 0) and its top-right moves to (800, 1200), so
    // the corner element belongs at (800 - 10, 1200 - 20).
    ui.SetScreen(800, 1200);
    // Read on demand, before any pass.
    ExpectNear(XY(corner.GetWorldCorners()[2]), {790, 1180}, "corner follows the new top-right");
    ui.Step();
    // The bar takes its width from the canvas, now 800, and keeps its height of 120: it runs from
    // y = 1200 - 120 = 1080 up to 1200.
    ExpectNear(XY(bar.GetWorldCorners()[0]), {0, 1080}, "bar bottom-left after a pass");
    ExpectNear(XY(bar.GetWorldCorners()[2]), {800, 1200}, "bar top-right after a pass");
    // The Transform alone (not read through the rectangle) was moved by the pass too.
    ExpectNear(XY(corner.GetTransform().Position()), {790, 1180}, "corner pivot in world");
    // The anchor moved and the offset from it did not. In the canvas's space the pivot went from
    // (490, 980) to (390, 580), and that change must not be read back as a move made through the
    // Transform.
    ExpectNear(corner.AnchoredPosition(), {-10, -20}, "anchoredPosition unchanged by the resize");
}

}  // namespace
}  // namespace Engine::Testing
