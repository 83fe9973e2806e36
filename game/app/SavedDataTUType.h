#pragma once
// SavedDataTUType: a unit type of the game's inventory, with the shared instances the game
// counts. NO_AD and the SKIN category are declared for later use; nothing reads them yet.

#include <string>

#include "game/app/SavedDataTUCategory.h"
#include "toolkit/inventory/TUTypeStrId.h"

class SavedDataTUType : public Vantu::Toolkit::Inventory::TUTypeStrId<SavedDataTUCategory> {
public:
    /// Category CURRENCY, empty id (what a unit type read from data starts as).
    SavedDataTUType() = default;
    /// The unit type of a category told apart by id.
    SavedDataTUType(SavedDataTUCategory type, std::string id) : TUTypeStrId(type, std::move(id)) {}

    /// Coin balance (category CURRENCY, empty id).
    static const SavedDataTUType CURRENCY;
    /// Best score (category BEST_SCORE_DEFAULT, empty id).
    static const SavedDataTUType BEST_SCORE_DEFAULT;
    /// Ads removed (category NO_AD, empty id).
    static const SavedDataTUType NO_AD;
    /// Level index, the number of levels finished (category PLAYER_LEVEL, empty id).
    static const SavedDataTUType LEVEL_IDX;
};
