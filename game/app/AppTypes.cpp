#include "game/app/AppTypes.h"

#include "game/app/SavedDataController.h"
#include "platform/data/TypeRegistry.h"

void RegisterAppTypes(Engine::TypeRegistry& registry) {
    registry.Register<SavedDataController>("SavedDataController");
}
