/*
 * Builds the whole object tree in the constructor and runs one frame over it, so a benchmark
 * starts from a screen that has been through a frame. The graphics are also gathered into flat
 * lists, in creation order, for a caller to reach without walking the tree. The texts hold a raw
 * pointer to the font owned here, so keep the UiScreen alive while frames run over its objects.
 */
#pragma once
// A screen of 200 UI graphics (100 images, 100 texts of both kinds) at 540 x 960 for the UI
// benchmarks: ten lists of ten rows, each row a filled image with a text on it, under a canvas
// that scales with the screen.

#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Bench {

struct UiScreen {
    explicit UiScreen(Engine::Runtime& runtime) : font(Engine::Font::FromFile("DejaVuSans.ttf", {})) {
        runtime.GetService<Engine::InputSystem>().SetScreenSize(540, 960);
        Engine::SceneObject* root = Engine::SceneObject::Create("Canvas");
        root->AddComponent<Engine::Canvas>();
        root->AddComponent<Engine::CanvasScaler>();
        for (int list = 0; list < 10; ++list) {
            Engine::SceneObject* column = Engine::SceneObject::Create("list", &root->GetTransform());
            auto* rect = column->AddComponent<Engine::RectTransform>();
            // Two columns of five lists down the screen.
            const float x = static_cast<float>(list % 2) * 0.5f, y = static_cast<float>(list / 2) * 0.2f;
            // Anchors are fractions of the parent: list 7 gets x = 0.5 and y = 3 * 0.2 = 0.6, so
            // it spans 0.5 to 1 in x and 0.6 to 0.8 in y.
            rect->SetAnchorMin({x, y});
            rect->SetAnchorMax({x + 0.5f, y + 0.2f});
            rect->SetSizeDelta({-20, -20});
            auto* group = column->AddComponent<Engine::VerticalLayoutGroup>();
            group->spacing = 4;
            // The rows keep the height of 30 set below; ten of them with nine gaps of 4 take 336
            // units.
            group->childControlHeight = false;
            for (int row = 0; row < 10; ++row) {
                Engine::SceneObject* line = Engine::SceneObject::Create("row", &column->GetTransform());
                line->AddComponent<Engine::RectTransform>()->SetSizeDelta({0, 30});
                auto* image = line->AddComponent<Engine::Image>();
                image->type = Engine::Image::Type::Filled;
                // Cycles through the enum values 0, 1 and 2; value 0 gets four rows of each list,
                // the others three.
                image->fillMethod = static_cast<Engine::Image::FillMethod>(row % 3);
                image->fillAmount = 0.75f;
                images.push_back(image);
                Engine::SceneObject* label = Engine::SceneObject::Create("label", &line->GetTransform());
                auto* labelRect = label->AddComponent<Engine::RectTransform>();
                labelRect->SetAnchorMin({0, 0});
                labelRect->SetAnchorMax({1, 1});
                labelRect->SetSizeDelta({-8, 0});
                // The cast gives both arms of the conditional one type, the shared base; odd rows
                // become RichText, even rows Text.
                Engine::TextGraphic* text =
                    row % 2 ? static_cast<Engine::TextGraphic*>(label->AddComponent<Engine::RichText>())
                            : label->AddComponent<Engine::Text>();
                text->font = font.get();
                text->fontSize = 22;
                text->alignment = Engine::TextAnchor::MiddleLeft;
                // Plain labels are all different: list 3, row 4 reads "Player 34 scored". The rich
                // ones share one string.
                text->text = row % 2 ? "<color=#FF0000>3</color> vs <color=#0000FF>2</color>"
                                     : "Player " + std::to_string(list * 10 + row) + " scored";
                texts.push_back(text);
            }
        }
        runtime.Frame(1.0 / 60.0);
    }

    // Owns the font, whereas the two lists below only point at components.
    std::unique_ptr<Engine::Font> font;
    std::vector<Engine::Image*> images;
    std::vector<Engine::TextGraphic*> texts;
};

}  // namespace Bench
