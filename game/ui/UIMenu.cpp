/*
 * Stores the application root before OnSetup, so overrides can use it.
 */
#include "game/ui/UIMenu.h"

#include "game/app/AppController.h"

void UIMenu::Setup(AppController* app) {
    appController = app;
    OnSetup();
}
