#pragma once
// TeamHandler: which team a character fights for, and that team's look (body, projectiles,
// trails, UI colour) from the definitions.

#include "game/round/CoreBehaviour.h"
#include "game/round/CoreDef.h"

class TeamHandler : public CoreBehaviour {
public:
    /// Joins team teamIdx: the index and the team's record from the CoreDef. Throws
    /// std::out_of_range for an index outside the teams of the CoreDef, std::runtime_error when
    /// no definitions can be reached.
    void SetTeam(int teamIdx);

    /// The team index set by SetTeam; -1 before.
    int TeamIdx() const { return teamIdx_; }
    /// The team's record, or nullptr before SetTeam (or once the definitions are gone).
    const ::TeamDef* TeamDef() const { return teamDefOwner_ ? teamDef_ : nullptr; }

private:
    int teamIdx_ = -1;
    const ::TeamDef* teamDef_ = nullptr;
    // The asset that holds teamDef_: the record is read through it only while it is alive.
    Engine::Ref<CoreDef> teamDefOwner_;
};
