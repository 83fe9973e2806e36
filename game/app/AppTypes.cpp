#include "game/app/AppTypes.h"

#include "game/app/AnalyticsController.h"
#include "game/app/AppController.h"
#include "game/app/AppSettings.h"
#include "game/app/SavedDataController.h"
#include "game/ui/UICharacterHp.h"
#include "game/ui/UILevelSectionsProgression.h"
#include "game/ui/UISection.h"
#include "game/ui/UITeamColor.h"
#include "platform/data/TypeRegistry.h"

void RegisterAppTypes(Engine::TypeRegistry& registry) {
    registry.Register<SavedDataController>("SavedDataController");
    registry.Register<AppController>("AppController");
    registry.Register<AppSettings>("AppSettings");
    registry.Register<AnalyticsController>("AnalyticsController");
    registry.Register<UICharacterHp>("UICharacterHp");
    registry.Register<UITeamColor>("UITeamColor");
    registry.Register<UILevelSectionsProgression>("UILevelSectionsProgression");
    registry.Register<UISection>("UISection");
}
