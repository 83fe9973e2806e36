/*
 * Answers lookups of teams, the progression and level entries, and throws std::out_of_range with
 * the definition's name when the data has no entry to give. GetLevel goes through
 * RequireProgression, so a missing progression fails before the level list is looked at.
 */
#include "game/round/CoreDef.h"

#include <stdexcept>
#include <string>

#include "game/round/DefinitionNames.h"

const TeamDef& CoreDef::GetTeamDef(int teamdIdx) const {
    if (teamdIdx < 0 || teamdIdx >= static_cast<int>(teams.size()))
        throw std::out_of_range(DefinitionName(*this, "CoreDef") + ": CoreDef.teams has " +
                                std::to_string(teams.size()) + (teams.size() == 1 ? " entry" : " entries") +
                                ": no TeamDef for team " + std::to_string(teamdIdx));
    return teams[static_cast<size_t>(teamdIdx)];
}

const ProgressionDef& CoreDef::RequireProgression() const {
    if (const ProgressionDef* p = progression.Get()) return *p;
    throw std::out_of_range(DefinitionName(*this, "CoreDef") +
                            ": CoreDef.progression is not set: there are no levels");
}

const LevelDef& CoreDef::GetLevel(int64_t index) const {
    const ProgressionDef* p = &RequireProgression();
    const std::vector<LevelDef>& levels = p->levels;
    if (levels.empty())
        throw std::out_of_range(DefinitionName(*p, "ProgressionDef") +
                                ": ProgressionDef.levels is empty: no level index has an entry");
    // The entry before the first one whose start offset exceeds index; the first for a
    // negative index, the last when no offset exceeds it.
    int64_t start = 0;
    // start is the first level index that entry k covers. With levelCounts 3 and 5, index 2 stops
    // at k = 1 (start 3) and gets entry 0; index 4 runs off the end and gets entry 1.
    for (size_t k = 0; k < levels.size(); ++k) {
        if (start > index) return levels[k == 0 ? 0 : k - 1];
        start += levels[k].levelCount;
    }
    return levels.back();
}
