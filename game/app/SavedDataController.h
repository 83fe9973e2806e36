#pragma once
// SavedDataController: the game's saved-data component over SavedData. New records need no
// filling: the initial data is an empty inventory with both switches on.

#include "game/app/SavedData.h"
#include "toolkit/saved/SavedDataController.h"

class SavedDataController : public Vantu::Toolkit::SavedDataController<SavedData> {
public:
    /// The file name used unless the scene sets another; keep it stable across versions, it is
    /// where every player's progress lives.
    static constexpr const char* kDefaultDataPath = "SavedData.json";

    /// Uses kDefaultDataPath.
    SavedDataController() { dataPath = kDefaultDataPath; }

protected:
    void FillInitialData(::SavedData& data) override;
};
