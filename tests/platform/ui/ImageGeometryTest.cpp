// Image geometry: simple and filled meshes in each fill method at 0.25, 0.5 and 1, texture
// coordinates, preserveAspect, and rebuilding only when an input changed.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/Image.h"

namespace Engine::Testing {
namespace {

using Method = Image::FillMethod;

// Half the cross product of b - a and c - a, so with y up the result is positive for a
// counter-clockwise triangle, negative for a clockwise one and 0 for points on one line. (0, 0),
// (2, 0), (0, 2) gives 0.5 * (2 * 2 - 0 * 0) = 2.
float SignedArea(Vector2 a, Vector2 b, Vector2 c) {
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

// Tests p against the three edges of each triangle: p is inside when it lies to the left of the
// edges or on them, so a point on a border counts as covered. This relies on counter-clockwise
// triangles; a clockwise one would reject its own interior.
bool Covers(const UiMesh& mesh, Vector2 p) {
    // Adding 2 to i, rather than taking 2 from the unsigned size, keeps an empty index list from
    // wrapping around: 2 < 0 fails and the loop is skipped.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector2 a = mesh.vertices[mesh.indices[i]].position,
                      b = mesh.vertices[mesh.indices[i + 1]].position,
                      c = mesh.vertices[mesh.indices[i + 2]].position;
        if (SignedArea(a, b, p) >= 0 && SignedArea(b, c, p) >= 0 && SignedArea(c, a, p) >= 0) return true;
    }
    return false;
}

// One fill setting with two probe points, both given in the image's own space, where (0, 0) is the
// pivot at the centre of the 200 x 100 rectangle.
struct FillCase {
    const char* name;
    Method method;
    // The side the fill starts from, and its meaning depends on the method. Horizontal: 0 left, 1
    // right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int origin;
    // Varied by the radial cases alone; the horizontal and vertical ones pass true throughout.
    bool clockwise;
    float amount;
    Vector2 inside;   // a point the fill covers
    Vector2 outside;  // a point it leaves out (unused at 1)
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

// The image is 200 x 100, centred on its pivot: its rectangle is (-100, -50) to (100, 50).
TEST_P(ImageFill, TheFilledPartIsTheAmountOfTheRectangle) {
    const FillCase& c = GetParam();
    UiWorld ui(1080, 1920);
    auto* image = ui.Make("gauge", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {}})
                      .GetSceneObject()
                      .AddComponent<Image>();
    image->color = Color(1, 0.5f, 0, 1);
    image->type = Image::Type::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    // No frame has been stepped since the fields were written, so Mesh() itself has to bring the
    // geometry up to date when it is called.
    const UiMesh& mesh = image->Mesh();

    // The triangles are summed with their sign, and each must be positive on its own. Otherwise a
    // flipped triangle could cancel an overlapping one and still leave the right total.
    float area = 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const float a =
            SignedArea(mesh.vertices[mesh.indices[i]].position, mesh.vertices[mesh.indices[i + 1]].position,
                       mesh.vertices[mesh.indices[i + 2]].position);
        EXPECT_GT(a, 0.0f) << "triangle " << i / 3 << " is not counter-clockwise";
        area += a;
    }
    // A quarter of the 200 x 100 rectangle is 5000 square units, whatever the method. The total
    // alone would accept the wrong quarter, which is why the two probe points are checked as well.
    EXPECT_NEAR(area, c.amount * 200 * 100, 0.5f);
    EXPECT_TRUE(Covers(mesh, c.inside)) << "(" << c.inside.x << ", " << c.inside.y << ") should be filled";
    // A full fill leaves nothing of the rectangle out, so the cases at 1 pass an empty outside
    // point that must not be tested.
    if (c.amount < 1.0f) {
        EXPECT_FALSE(Covers(mesh, c.outside))
            << "(" << c.outside.x << ", " << c.outside.y << ") should be empty";
    }
    for (const UiVertex& v : mesh.vertices) {
        // The picture is mapped over the whole rectangle: a fill shows a part of it, unstretched.
        EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 200, 1e-5f);
        // The bottom edge maps to 0 and the top edge to 1. A quarter filled from the bottom ends
        // at y = -25, so its upper vertices carry v = 25 / 100 = 0.25 and not 1.
        EXPECT_NEAR(v.uv.y, (v.position.y + 50) / 100, 1e-5f);
        // The slack of 0.001 leaves room for float rounding where a cut meets the outline.
        EXPECT_GE(v.position.x, -100.001f);
        EXPECT_LE(v.position.x, 100.001f);
        EXPECT_GE(v.position.y, -50.001f);
        EXPECT_LE(v.position.y, 50.001f);
        EXPECT_EQ(v.color, image->color);
    }
}

// Each probe pair sits on either side of the cut. A left quarter covers x from -100 to -50, so -75
// is in and -25 is out. A clockwise half from the bottom sweeps up the left side to the top, so
// (-90, 40) is in and (90, 40) is out. The name becomes part of the test's name, so it must be
// unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFill,
    ::testing::Values(
        FillCase{"horizontal_left_quarter", Method::Horizontal, 0, true, 0.25f, {-75, 0}, {-25, 0}},
        FillCase{"horizontal_left_half", Method::Horizontal, 0, true, 0.5f, {-50, 40}, {50, 0}},
        FillCase{"horizontal_right_half", Method::Horizontal, 1, true, 0.5f, {50, 0}, {-50, 0}},
        FillCase{"horizontal_full", Method::Horizontal, 1, true, 1.0f, {-99, -49}, {}},
        FillCase{"vertical_bottom_quarter", Method::Vertical, 0, true, 0.25f, {0, -40}, {0, 0}},
        FillCase{"vertical_top_half", Method::Vertical, 1, true, 0.5f, {0, 25}, {0, -25}},
        FillCase{"vertical_full", Method::Vertical, 0, true, 1.0f, {99, 49}, {}},
        // From the bottom, clockwise on screen, a quarter is the bottom-left quadrant.
        FillCase{"radial_bottom_clockwise_quarter", Method::Radial360, 0, true, 0.25f, {-50, -25}, {50, -25}},
        FillCase{"radial_bottom_counter_clockwise_quarter",
                 Method::Radial360,
                 0,
                 false,
                 0.25f,
                 {50, -25},
                 {-50, -25}},
        FillCase{"radial_left_clockwise_quarter", Method::Radial360, 3, true, 0.25f, {-50, 25}, {-50, -25}},
        FillCase{"radial_top_clockwise_half", Method::Radial360, 2, true, 0.5f, {50, 0}, {-50, 0}},
        FillCase{"radial_right_counter_clockwise_half", Method::Radial360, 1, false, 0.5f, {0, 25}, {0, -25}},
        FillCase{"radial_bottom_half", Method::Radial360, 0, true, 0.5f, {-90, 40}, {90, 40}},
        FillCase{"radial_full", Method::Radial360, 2, false, 1.0f, {99, -49}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The image starts with its default type, which gives one quad of two triangles sharing four
// vertices. With the pivot at (0, 0) the rectangle runs from (0, 0) to (40, 20), and vertices 0
// and 2 are its opposite corners.
TEST(ImageGeometry, NothingAtZeroAndOneQuadWhenSimple) {
    UiWorld ui(1080, 1920);
    auto* image = ui.Make("image", {{.5f, .5f}, {.5f, .5f}, {0, 0}, {40, 20}, {}})
                      .GetSceneObject()
                      .AddComponent<Image>();
    EXPECT_EQ(image->Mesh().TriangleCount(), 2) << "Simple ignores the fill amount";
    ASSERT_EQ(image->Mesh().vertices.size(), 4u);
    EXPECT_EQ(image->Mesh().vertices[0].position, Vector2(0, 0));
    EXPECT_EQ(image->Mesh().vertices[2].position, Vector2(40, 20));
    image->type = Image::Type::Filled;
    for (Method m : {Method::Horizontal, Method::Vertical, Method::Radial360}) {
        image->fillMethod = m;
        // The same image goes through the loop, so from the second method on this drops from 0.6
        // back to 0 and shows that the earlier triangles are cleared.
        image->fillAmount = 0.0f;
        EXPECT_EQ(image->Mesh().TriangleCount(), 0);
        image->fillAmount = 0.6f;
        EXPECT_GT(image->Mesh().TriangleCount(), 0);
    }
}

// A 64 x 64 sprite in a 200 x 100 rectangle is limited by the height and becomes 100 x 100. The
// 100 units left over in width are shared out by the pivot.
TEST(ImageGeometry, PreserveAspectFitsTheSpriteInsideTheRectangleByThePivot) {
    UiWorld ui(1080, 1920);
    Sprite square("ui/Square.png", 64, 64);
    auto* image = ui.Make("image", {{.5f, .5f}, {.5f, .5f}, {0, 0.5f}, {200, 100}, {}})
                      .GetSceneObject()
                      .AddComponent<Image>();
    image->sprite = &square;
    image->preserveAspect = true;
    const UiMesh& mesh = image->Mesh();
    // A square of the rectangle's height, at the pivot's side (x pivot 0: the left).
    EXPECT_EQ(mesh.vertices[0].position, Vector2(0, -50));
    EXPECT_EQ(mesh.vertices[2].position, Vector2(100, 50));
    // With the pivot on the right the rectangle runs from x = -200 to 0 and the square moves to
    // its right end, -100 to 0. Mesh() is called again below because the pivot is an input of the
    // geometry.
    image->GetRectTransform().SetPivot({1, 0.5f});
    EXPECT_EQ(image->Mesh().vertices[0].position, Vector2(-100, -50));
    // The rectangle takes the sprite's own 64 x 64 in place of 200 x 100.
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform().GetRect().Size(), Vector2(64, 64));
    EXPECT_FLOAT_EQ(image->PreferredWidth(), 64.0f);
}

TEST(ImageGeometry, TheMeshIsRebuiltOnlyWhenAnInputChanged) {
    UiWorld ui(1080, 1920);
    RectTransform& rect = ui.Make("image", {});
    auto* image = rect.GetSceneObject().AddComponent<Image>();
    image->type = Image::Type::Filled;
    ui.Step();
    // The checks below compare against this count, so it does not matter how many builds the first
    // frame took.
    const int built = image->BuildCount();
    ui.world().Steps(5);
    EXPECT_EQ(image->BuildCount(), built) << "steady frames rebuild nothing";

    image->fillAmount = 0.5f;  // a field written directly, as a gauge or a property track does
    ui.Step();
    // One changed input costs one build, and a plain field write is noticed without any setter.
    EXPECT_EQ(image->BuildCount(), built + 1);
    image->color = Color::Red();
    ui.Step();
    EXPECT_EQ(image->BuildCount(), built + 2);
    rect.SetSizeDelta({50, 50});
    ui.Step();
    EXPECT_EQ(image->BuildCount(), built + 3);
    // The left half of a rectangle from (-25, -25) to (25, 25) ends at x = 0, so its top-right
    // vertex is (0, 25). Reading the mesh here adds no build: the count is still built + 3 below.
    EXPECT_EQ(image->Mesh().vertices[2].position, Vector2(0, 25)) << "half of a 50 x 50 rectangle";
    rect.SetAnchoredPosition({300, 300});  // moving does not change the mesh in its own space
    ui.world().Steps(2);
    EXPECT_EQ(image->BuildCount(), built + 3);
    ui.SetScreen(540, 960);  // the canvas changes, the image's rectangle does not
    ui.Step();
    EXPECT_EQ(image->BuildCount(), built + 3);
}

}  // namespace
}  // namespace Engine::Testing
