#include "game/GameTypes.h"

#include "game/characters/CamController.h"
#include "game/round/CoreBehaviour.h"
#include "game/round/CoreController.h"
#include "game/round/CoreDef.h"
#include "game/round/CoreDefProvider.h"
#include "game/round/ProgressionDef.h"
#include "game/round/ScoreController.h"
#include "game/round/Section.h"
#include "game/round/SpawnPosition.h"
#include "platform/data/TypeRegistry.h"
#include "toolkit/ToolkitTypes.h"

void RegisterGameTypes(Engine::TypeRegistry& registry) {
    registry.Register<CoreDef>("CoreDef");
    registry.Register<ProgressionDef>("ProgressionDef");
    registry.Register<MetaDef>("MetaDef");
    registry.Register<CoreDefProvider>("CoreDefProvider");
    registry.Register<ScoreController>("ScoreController");
    registry.Register<Section>("Section");
    registry.Register<SpawnPosition>("SpawnPosition");
    registry.Register<CoreController>("CoreController");
    registry.Register<CamController>("CamController");
}

void EnsureGameTypes() {
    Vantu::Toolkit::EnsureToolkitTypes();
    static const bool registered = (RegisterGameTypes(Engine::TypeRegistry::Instance()), true);
    (void)registered;
}
