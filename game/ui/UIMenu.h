#pragma once
// UIMenu: the base of the game's screens. The UI root sets every screen up once at its creation
// hook, giving it the application root before the screen's own OnSetup runs.

#include "platform/core/Ref.h"
#include "toolkit/ui/UIMenuBase.h"

class AppController;

class UIMenu : public Vantu::Toolkit::UI::UIMenuBase {
public:
    /// The application root, given by Setup.
    Engine::Ref<AppController> appController;

    /// Stores the application root, then OnSetup.
    void Setup(AppController* app);
    /// A screen's own set-up, once; nothing here.
    virtual void OnSetup() {}
};
