/*
 * Fills the type registry with the application's components, from the saved-data and root
 * controllers to the screens and small UI widgets. Each entry pairs a C++ class with the string it
 * is registered under. No component is created here; the registry is only told about the classes.
 */
#include "game/app/AppTypes.h"

#include "game/app/AnalyticsController.h"
#include "game/app/AppController.h"
#include "game/app/AppSettings.h"
#include "game/app/SavedDataController.h"
#include "game/ui/UIBestScorePanel.h"
#include "game/ui/UICharacterHp.h"
#include "game/ui/UICoins.h"
#include "game/ui/UICoreGame.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIDisplayOnTouch.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIHud.h"
#include "game/ui/UILevelSectionsProgression.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UIRootController.h"
#include "game/ui/UISection.h"
#include "game/ui/UITeamColor.h"
#include "game/ui/UIVictory.h"
#include "platform/data/TypeRegistry.h"

// A new type of this layer needs both its include above, since Register is instantiated with the
// class, and an entry below.
void RegisterAppTypes(Engine::TypeRegistry& registry) {
    // Each string repeats its class name but is not tied to it by the compiler: renaming a class
    // leaves the registered name as it was, and data that uses the name depends on that.
    registry.Register<SavedDataController>("SavedDataController");
    registry.Register<AppController>("AppController");
    registry.Register<AppSettings>("AppSettings");
    registry.Register<AnalyticsController>("AnalyticsController");
    // The screens and the UI root
    registry.Register<UIMenu>("UIMenu");
    registry.Register<UIMainMenu>("UIMainMenu");
    registry.Register<UICoreGame>("UICoreGame");
    registry.Register<UIGameOver>("UIGameOver");
    registry.Register<UIVictory>("UIVictory");
    registry.Register<UIHud>("UIHud");
    registry.Register<UIRootController>("UIRootController");
    registry.Register<UICoins>("UICoins");
    registry.Register<UIBestScorePanel>("UIBestScorePanel");
    registry.Register<UICharacterHp>("UICharacterHp");
    registry.Register<UITeamColor>("UITeamColor");
    registry.Register<UILevelSectionsProgression>("UILevelSectionsProgression");
    registry.Register<UISection>("UISection");
    registry.Register<UIDebug>("UIDebug");
    registry.Register<UIDisplayOnTouch>("UIDisplayOnTouch");
}
