/*
 * Hands the application root on to the coins widget when both exist.
 */
#include "game/ui/UIHud.h"

#include "game/app/AppController.h"

void UIHud::Setup(AppController* app) {
    appController = app;
    if (UICoins* coins = uiCoins.Get(); coins && app) coins->Setup(*app);
}
