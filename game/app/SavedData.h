#pragma once
// SavedData: the player's record kept between launches. Stored as one compact JSON object,
// members in this order:
//   {"inventory":{"keys":[{"type":11,"id":""},...],"values":[1,...]},"vibrationEnabled":true,"audioEnabled":true}
// Members absent from a file keep the values below (both switches on).

#include <cstdint>

#include "game/app/SavedDataInventory.h"

class SavedData {
public:
    /// The highest level index (2^31): a saved one outside 0 to this makes the file unreadable,
    /// and winning at it replays it instead of counting on.
    static constexpr int64_t kMaxLevelIdx = int64_t{1} << 31;

    /// Counts of the game's unit types (level index, coins, best score).
    SavedDataInventory inventory;
    /// Haptics switch.
    bool vibrationEnabled = true;
    /// One switch for music and sound effects together.
    bool audioEnabled = true;

    template <class V>
    static void Fields(V& v) {
        v("inventory", &SavedData::inventory);
        v("vibrationEnabled", &SavedData::vibrationEnabled);
        v("audioEnabled", &SavedData::audioEnabled);
    }
    /// Throws std::out_of_range when the level index read is outside 0 to kMaxLevelIdx.
    void AfterRead() const;
};
