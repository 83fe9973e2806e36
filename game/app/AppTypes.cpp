#include "game/app/AppTypes.h"

#include "game/app/AnalyticsController.h"
#include "game/app/AppController.h"
#include "game/app/AppSettings.h"
#include "game/app/SavedDataController.h"
#include "game/ui/UIBestScorePanel.h"
#include "game/ui/UICoins.h"
#include "platform/data/TypeRegistry.h"

void RegisterAppTypes(Engine::TypeRegistry& registry) {
    registry.Register<SavedDataController>("SavedDataController");
    registry.Register<AppController>("AppController");
    registry.Register<AppSettings>("AppSettings");
    registry.Register<AnalyticsController>("AnalyticsController");
    registry.Register<UICoins>("UICoins");
    registry.Register<UIBestScorePanel>("UIBestScorePanel");
}
