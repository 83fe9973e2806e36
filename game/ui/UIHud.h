#pragma once
// UIHud: the heads-up display beside the screens (not a menu: the screens' switching never hides
// it). It carries the coins widget, which Setup sets up with the application root.

#include "game/ui/UICoins.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"

class AppController;

class UIHud : public Engine::Behaviour {
public:
    /// The currency counter and its coin effect.
    Engine::Ref<UICoins> uiCoins;

    template <class V>
    static void Fields(V& v) {
        v("uiCoins", &UIHud::uiCoins);
    }

    /// The application root, given by Setup.
    Engine::Ref<AppController> appController;

    /// Called once by the UI root at its creation hook: keeps app and sets the coins widget up
    /// with it (a HUD without coins has nothing more to set up).
    void Setup(AppController* app);
};
