#pragma once
// SavedDataTUCategory: the categories of the game's counted things. The values are stored in the
// saved-data file: never renumber them.

enum class SavedDataTUCategory : int {
    CURRENCY = 0,
    SKIN = 1,
    NO_AD = 2,
    BEST_SCORE_DEFAULT = 10,
    PLAYER_LEVEL = 11,
};
