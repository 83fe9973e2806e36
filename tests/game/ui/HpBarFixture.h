#pragma once
// A character's health bar built in code as the shipped fighters carry it in their data: a child
// "HpBar" with its own screen canvas (scaled as the game's screens are) and the UICharacterHp,
// under it the "Bar" (a dark back, aligned over a point 2.4 above the character's feet, with the
// gauge) and its "Fill" (a horizontally filled image in the team's UI colour). Nothing of it
// catches touches. A main camera for the combat arena, since the bar follows the character on the
// screen.

#include "game/characters/Character.h"
#include "game/ui/UICharacterHp.h"
#include "game/ui/UITeamColor.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/ui/UIAlignToWorldTarget.h"
#include "toolkit/ui/UIIncrementableGauge.h"

namespace HpBarTesting {

/// The bar's back, as the shipped data colours it.
inline const Engine::Color kBackColor(0.08f, 0.08f, 0.11f, 0.8f);

/// The health bar's parts on one character (a template or a copy).
struct HpBar {
    Engine::SceneObject* holder = nullptr;  // the canvas and the UICharacterHp
    Engine::Canvas* canvas = nullptr;
    UICharacterHp* hp = nullptr;
    Engine::SceneObject* bar = nullptr;  // cont
    Engine::RectTransform* barRect = nullptr;
    Engine::Image* back = nullptr;
    Vantu::Toolkit::UI::UIIncrementableGauge* gauge = nullptr;
    Engine::Image* fill = nullptr;

    /// The parts of character's bar, found by name.
    static HpBar Of(Character& character) {
        HpBar b;
        Engine::Transform* holder = character.GetTransform().Find("HpBar");
        if (!holder) return b;
        b.holder = &holder->GetSceneObject();
        b.canvas = b.holder->GetComponent<Engine::Canvas>();
        b.hp = b.holder->GetComponent<UICharacterHp>();
        if (Engine::Transform* bar = holder->Find("Bar")) {
            b.bar = &bar->GetSceneObject();
            b.barRect = b.bar->GetComponent<Engine::RectTransform>();
            b.back = b.bar->GetComponent<Engine::Image>();
            b.gauge = b.bar->GetComponent<Vantu::Toolkit::UI::UIIncrementableGauge>();
        }
        if (Engine::Transform* fill = holder->Find("Bar/Fill"))
            b.fill = fill->GetSceneObject().GetComponent<Engine::Image>();
        return b;
    }
};

/// Adds the bar to character, wired to its own hit points and team.
inline void AddHpBar(Character& character) {
    using Engine::SceneObject;
    using Engine::Vector2;
    SceneObject& root = character.GetSceneObject();
    const bool active = root.ActiveSelf();
    root.SetActive(false);  // the references are set before any creation hook (a copy's order)
    SceneObject* anchor = SceneObject::Create("HpAnchor", &character.GetTransform());
    anchor->GetTransform().SetLocalPosition({0, 2.4f, 0});

    SceneObject* holder = SceneObject::Create("HpBar", &character.GetTransform());
    holder->AddComponent<Engine::RectTransform>();
    holder->AddComponent<Engine::Canvas>()->sortingOrder = -10;
    holder->AddComponent<Engine::CanvasScaler>();
    auto* hp = holder->AddComponent<UICharacterHp>();

    SceneObject* bar = SceneObject::Create("Bar", &holder->GetTransform());
    auto* barRect = bar->AddComponent<Engine::RectTransform>();
    barRect->SetPivot({0.5f, 0.0f});
    barRect->SetSizeDelta({84, 16});
    auto* back = bar->AddComponent<Engine::Image>();
    back->color = kBackColor;
    back->raycastTarget = false;
    auto* align = bar->AddComponent<Vantu::Toolkit::UIAlignToWorldTarget>();
    align->target = &anchor->GetTransform();
    align->keepAligned = true;
    auto* gauge = bar->AddComponent<Vantu::Toolkit::UI::UIIncrementableGauge>();
    gauge->incSpeed = 2.0f;
    gauge->decSpeed = 2.0f;

    SceneObject* fillObject = SceneObject::Create("Fill", &bar->GetTransform());
    auto* fillRect = fillObject->AddComponent<Engine::RectTransform>();
    fillRect->SetAnchorMin({0, 0});
    fillRect->SetAnchorMax({1, 1});
    fillRect->SetSizeDelta({-4, -4});
    auto* fill = fillObject->AddComponent<Engine::Image>();
    fill->type = Engine::Image::Type::Filled;
    fill->fillMethod = Engine::Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    auto* color = fillObject->AddComponent<UITeamColor>();
    color->team = character.team.Get();
    color->graphic = fill;

    gauge->gaugeImage = fill;
    hp->damageable = character.damageable.Get();
    hp->gauge = gauge;
    hp->cont = bar;
    root.SetActive(active);
}

/// A main camera high above the origin looking down at the arena, a little tilted as the game's.
inline Engine::Camera* AddCamera(Engine::SceneObject& camera) {
    camera.GetTransform().SetPosition({0, 20, -10});
    camera.GetTransform().LookAt({0, 0, 0});
    auto* c = camera.AddComponent<Engine::Camera>();
    c->isMain = true;
    return c;
}

}  // namespace HpBarTesting
