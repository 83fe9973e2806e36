#include "game/characters/TeamHandler.h"

#include <stdexcept>

void TeamHandler::SetTeam(int teamIdx) {
    CoreDef* def = GetCoreDef();
    if (!def)
        throw std::runtime_error("TeamHandler " + GetObjectName() + ": its CoreDefProvider has no coreDef");
    const ::TeamDef& record = def->GetTeamDef(teamIdx);
    teamIdx_ = teamIdx;
    teamDef_ = &record;
    teamDefOwner_ = def;
}
