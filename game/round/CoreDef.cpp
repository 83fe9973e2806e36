#include "game/round/CoreDef.h"

#include <stdexcept>
#include <string>

const TeamDef& CoreDef::GetTeamDef(int teamdIdx) const {
    if (teamdIdx < 0 || teamdIdx >= static_cast<int>(teams.size()))
        throw std::out_of_range("CoreDef '" + GetName() + "': no team " + std::to_string(teamdIdx) +
                                " (teams has " + std::to_string(teams.size()) + " entries)");
    return teams[static_cast<size_t>(teamdIdx)];
}

const LevelDef& CoreDef::GetLevel(int64_t index) const {
    const ProgressionDef* p = progression.Get();
    if (!p) throw std::out_of_range("CoreDef '" + GetName() + "': no progression, so no level entry");
    const std::vector<LevelDef>& levels = p->levels;
    if (levels.empty())
        throw std::out_of_range("ProgressionDef '" + p->GetName() + "': the levels list is empty");
    // The entry before the first one whose start offset exceeds index; the first for a
    // negative index, the last when no offset exceeds it.
    int64_t start = 0;
    for (size_t k = 0; k < levels.size(); ++k) {
        if (start > index) return levels[k == 0 ? 0 : k - 1];
        start += levels[k].levelCount;
    }
    return levels.back();
}
