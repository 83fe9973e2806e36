// A small UI scene read from JSON (canvas, scaler, group, images with a sprite, both text kinds
// with a font asset, a list), and bad UI data failing with the file and field named.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "UiFixture.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/DataError.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace Engine::Testing {
namespace {

using ::testing::HasSubstr;

std::filesystem::path DataFolder() {
    return std::filesystem::path(SKIRMISH_TEST_DATA_DIR) / "platform/ui/data";
}

// Looks path up below root, each slash going one level deeper, and throws with the path in the
// message when nothing is found, so a renamed object in the scene data shows up by name. The
// object at path must carry a RectTransform, because the result is a reference and cannot report
// its absence.
RectTransform& RectOf(SceneObject& root, const char* path) {
    Transform* t = root.GetTransform().Find(path);
    if (!t) throw std::runtime_error(std::string("no ") + path);
    return *t->GetSceneObject().GetComponent<RectTransform>();
}

TEST(UiScene, AHudReadFromDataIsLaidOutOnAHalfSizeScreen) {
    TestWorld world;
    // Set before the load and the frame, because the positions expected below are pixels of this
    // 540 x 960 screen.
    world.runtime().GetService<InputSystem>().SetScreenSize(540, 960);
    AssetDatabase db(DataFolder());
    auto roots = db.LoadScene("scenes/Hud.json", world.runtime());
    ASSERT_EQ(roots.size(), 1u);
    SceneObject& hud = *roots[0];
    // The layout, meshes and graphics list are read after one whole frame; an error logged up to
    // then fails the next check.
    world.Step();
    EXPECT_TRUE(world.Errors().empty());

    auto* canvas = hud.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 2);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);

    RectTransform& bar = RectOf(hud, "TopBar");
    // Corner 0 is the bottom-left and corner 2 the top-right, with y growing upwards. The bar is
    // 960 - 860 = 100 pixels high, which is 200 canvas units at the scale factor of 0.5.
    ExpectNear(XY(bar.GetWorldCorners()[0]), {0, 860}, "top bar bottom-left");
    ExpectNear(XY(bar.GetWorldCorners()[2]), {540, 960}, "top bar top-right");

    RectTransform& coins = RectOf(hud, "TopBar/Coins");
    // A square of 520 - 472 = 48 pixels, or 96 units. Its right edge is 540 - 520 = 20 pixels from
    // the screen's edge, hence the 40 units.
    ExpectNear(XY(coins.GetWorldCorners()[0]), {472, 886}, "coins bottom-left");
    ExpectNear(XY(coins.GetWorldCorners()[2]), {520, 934}, "coins top-right, 40 units in");
    EXPECT_FLOAT_EQ(coins.GetTransform().LocalPosition().z, 3.0f)
        << "the data's z is kept, x and y are laid out";
    auto* coinImage = coins.GetSceneObject().GetComponent<Image>();
    // Ends the test when the sprite is unset, since the lines below dereference it.
    ASSERT_TRUE(coinImage->sprite);
    EXPECT_EQ(coinImage->sprite->Width(), 4);
    EXPECT_EQ(coinImage->sprite->Height(), 2);
    EXPECT_EQ(coinImage->sprite->border.right, 1.0f);
    EXPECT_EQ(coinImage->sprite->TexturePath(), DataFolder() / "ui/Coin.png");
    EXPECT_EQ(coinImage->fillMethod, Image::FillMethod::Radial360);
    EXPECT_GT(coinImage->Mesh().TriangleCount(), 0);
    EXPECT_FLOAT_EQ(coinImage->GroupState().alpha, 0.5f) << "under the top bar's group";

    auto* standings = RectOf(hud, "TopBar/Standings").GetSceneObject().GetComponent<RichText>();
    ASSERT_NE(standings, nullptr);
    EXPECT_EQ(standings->Layout().runs.size(), 3u);
    EXPECT_EQ(standings->font->ResolvedPath(),
              std::filesystem::path(Font::kSystemFontFolder) / "DejaVuSans.ttf");

    RectTransform& row1 = RectOf(hud, "Results/Row1");
    RectTransform& row2 = RectOf(hud, "Results/Row2");
    ExpectNear(XY(row1.GetWorldCorners()[1]), {30, 805}, "first row top-left");
    ExpectNear(XY(row1.GetWorldCorners()[2]), {510, 805}, "first row top-right");
    // The row tops are 805 - 761 = 44 pixels apart, 88 units, and the second row is 761 - 731 = 30
    // pixels high, 60 units.
    ExpectNear(XY(row2.GetWorldCorners()[1]), {30, 761}, "second row below it");
    ExpectNear(XY(row2.GetWorldCorners()[0]), {30, 731}, "second row keeps its height");
    EXPECT_EQ(row2.GetSceneObject().GetComponent<Text>()->Layout().lineCount, 1) << "the default font";

    // Must be an ASSERT: the loop below indexes five entries.
    ASSERT_EQ(canvas->Graphics().size(), 5u);
    // A parent comes before its children and the whole TopBar branch before the rows. Results is
    // absent from the list, so a graphic added to it in the data would change both the count and
    // the order.
    const char* order[] = {"TopBar", "Coins", "Standings", "Row1", "Row2"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(canvas->Graphics()[i]->GetObjectName(), order[i]);
    EXPECT_FALSE(canvas->Graphics()[0]->raycastTarget);
}

struct BadUi {
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* file;  // written to bad.json
    const char* contents;
    const char* member;  // of the innermost error
    const char* cause;
};

class UiBadData : public ::testing::TestWithParam<BadUi> {};

// Puts the bad file into a database over the real data folder, loads it and checks the innermost
// error. Member and cause are compared as substrings, so a case gives just the telling part of a
// longer field path or message.
TEST_P(UiBadData, FailsNamingTheFileAndTheField) {
    // Made anew for each case, because several cases add different contents under the same name,
    // such as fonts/Bad.json.
    AssetDatabase db(DataFolder());
    db.AddFile("ui/Fake.png", "GIF89a not a picture at all");
    // Well-formed JSON whose font file does not exist, so a template that refers to it fails one
    // file deeper than the template itself.
    db.AddFile("fonts/Unknown.json", R"({"type": "Font", "fields": {"file": "NoSuchFace.ttf"}})");
    db.AddFile(GetParam().file, GetParam().contents);
    try {
        // The folder in the case's path picks the loader, so a new template case has to be placed
        // under templates/.
        if (std::string(GetParam().file).starts_with("templates/"))
            db.LoadTemplate(GetParam().file);
        else
            db.LoadAsset(GetParam().file);
        // Reached only when the load returned normally; it records the failure without throwing,
        // so the handler below is skipped.
        ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
        // With nested loads the outer error is about the referring file. For
        // text_naming_an_unknown_font the root is the font's fields.file, not the font field of
        // the Text in the template.
        const DataError& root = e.Root();
        EXPECT_THAT(root.Member(), HasSubstr(GetParam().member)) << e.what();
        EXPECT_THAT(root.Cause(), HasSubstr(GetParam().cause)) << e.what();
        EXPECT_FALSE(root.File().empty());
    }
}

// Each case breaks one rule on otherwise usable data. The border case, for instance, has sides of
// 3 and 3 that would each fit the 4 pixel width, but together need 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiBadData,
    ::testing::Values(
        BadUi{"unknown_font", "fonts/Bad.json", R"({"type": "Font", "fields": {"file": "Comic.ttf"}})",
              "fields.file", "no font file 'Comic.ttf'"},
        BadUi{"font_path_out_of_the_folders", "fonts/Bad.json",
              R"({"type": "Font", "fields": {"file": "../../../etc/passwd"}})", "fields.file",
              "bare file name"},
        BadUi{"missing_texture", "sprites/Bad.json",
              R"({"type": "Sprite", "fields": {"texture": "ui/Gone.png"}})", "", "missing file"},
        BadUi{"texture_that_is_no_png", "sprites/Bad.json",
              R"({"type": "Sprite", "fields": {"texture": "ui/Fake.png"}})", "fields.texture",
              "is no PNG picture"},
        BadUi{
            "border_wider_than_the_picture", "sprites/Bad.json",
            R"({"type": "Sprite", "fields": {"texture": "ui/Coin.png", "border": {"left": 3, "right": 3}}})",
            "fields.border", "wider than the 4 x 2 texture"},
        BadUi{"scaler_reference_of_zero", "templates/Bad.json",
              R"({"template": {"components": [{"type": "CanvasScaler",
                  "fields": {"referenceResolution": {"x": 0, "y": 1920}}}]}})",
              "referenceResolution", "reference resolution"},
        BadUi{"fill_amount_out_of_range", "templates/Bad.json",
              R"({"template": {"components": [{"type": "Image", "fields": {"fillAmount": 2}}]}})",
              "fillAmount", "out of range"},
        BadUi{"text_naming_an_unknown_font", "templates/Bad.json",
              R"({"template": {"components": [{"type": "Text", "fields": {"font": "fonts/Unknown.json"}}]}})",
              "fields.file", "NoSuchFace.ttf"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine::Testing
