#pragma once
// UIHud: the heads-up display beside the screens (not a menu: the screens' switching never hides
// it). Its contents come with the screens; for now Setup only keeps the application root.

#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"

class AppController;

class UIHud : public Engine::Behaviour {
public:
    /// The application root, given by Setup.
    Engine::Ref<AppController> appController;

    /// Called once by the UI root at its creation hook.
    void Setup(AppController* app);
};
