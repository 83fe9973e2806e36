// A localized text drawn offscreen in every shipped locale: each locale inks the widget, and no
// two locales draw the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "UiWindowFixture.h"
#include "platform/data/AssetDatabase.h"
#include "platform/ui/Text.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/localization/LocaleDef.h"
#include "toolkit/localization/LocalesList.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/localization/LocalizedText.h"
#include "toolkit/ui/TextWrapper.h"

namespace {

using FrontendTesting::RectLayout;
using FrontendTesting::UiWindow;
using Vantu::Toolkit::Localization::LocaleDef;
using Vantu::Toolkit::Localization::LocalesList;
using Vantu::Toolkit::Localization::LocalizationManager;
using Vantu::Toolkit::Localization::LocalizedText;

bool Ink(Engine::Color c) { return std::max({c.r, c.g, c.b}) > 0.25f; }

TEST(FrontendLocalizedText, EveryShippedLocaleDrawsItsOwnPixels) {
    Vantu::Toolkit::EnsureToolkitTypes();
    UiWindow w(540, 960, UiWindow::kBlack);
    w.database = std::make_unique<Engine::AssetDatabase>(SKIRMISH_ASSETS_DIR);
    LocalesList& list = w.database->Load<LocalesList>("locales/Locales.json");
    ASSERT_EQ(list.locales.size(), 6u);
    ASSERT_EQ(list.locales.front()->language, Engine::SystemLanguage::English) << "English is the default";

    auto* manager = w.world.Make("Localization")->AddComponent<LocalizationManager>();
    manager->localesList = &list;
    manager->SetLanguage(Engine::SystemLanguage::English);
    Engine::SceneObject& canvas = w.MakeCanvas("Canvas");
    // The panel's button word: different in every shipped language.
    const RectLayout place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {500, 120}, {}};
    auto& text = w.Make<Engine::Text>("Play", canvas, place);
    text.fontSize = 64;
    text.alignment = Engine::TextAnchor::MiddleCenter;
    text.GetSceneObject().AddComponent<TextWrapper>();
    text.GetSceneObject().AddComponent<LocalizedText>()->key = "play";

    // The widget's rectangle in window pixels (no scaler: a canvas unit is a view pixel).
    const int x0 = w.PixelX(270 - 250), x1 = w.PixelX(270 + 250);
    const int y0 = w.PixelY(480 + 60), y1 = w.PixelY(480 - 60);
    std::vector<std::vector<bool>> inked;
    std::vector<std::string> shown;
    for (const Engine::Ref<LocaleDef>& locale : list.locales) {
        SCOPED_TRACE(locale->languageCode);
        manager->SetLanguage(locale->language);
        w.Step();
        EXPECT_EQ(text.text, *locale->keys.Find("play"));
        std::vector<bool> mask;
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                mask.push_back(Ink(w.frame.At(x, y)));
                ink += mask.back() ? 1 : 0;
            }
        EXPECT_GT(ink, 200) << "'" << text.text << "' shows";
        // Nothing is drawn outside the widget: a corner of the view stays black.
        EXPECT_FALSE(Ink(w.frame.At(2, 2)));
        for (size_t i = 0; i < inked.size(); ++i)
            EXPECT_NE(mask, inked[i]) << "'" << text.text << "' draws as '" << shown[i] << "' did";
        inked.push_back(std::move(mask));
        shown.push_back(text.text);
    }
}

}  // namespace
