/*
 * Stores a character's team only after its record has been found.
 */
#include "game/characters/TeamHandler.h"

void TeamHandler::SetTeam(int teamIdx) {
    CoreDef& def = RequireCoreDef();
    const ::TeamDef& record = def.GetTeamDef(teamIdx);
    teamIdx_ = teamIdx;
    teamDef_ = &record;
    teamDefOwner_ = &def;
}
