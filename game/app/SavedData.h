#pragma once
// SavedData: the player's record kept between launches. Stored as one compact JSON object,
// members in this order:
//   {"inventory":{"keys":[{"type":11,"id":""},...],"values":[1,...]},"vibrationEnabled":true,"audioEnabled":true}
// Members absent from a file keep the values below (both switches on).

#include "game/app/SavedDataInventory.h"

class SavedData {
public:
    /// Counts of the game's unit types (level index, coins, best score).
    SavedDataInventory inventory;
    /// Haptics switch.
    bool vibrationEnabled = true;
    /// One switch for music and sound effects together.
    bool audioEnabled = true;

    template <class V>
    void Fields(V& v) {
        v("inventory", inventory);
        v("vibrationEnabled", vibrationEnabled);
        v("audioEnabled", audioEnabled);
    }
};
