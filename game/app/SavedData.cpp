#include "game/app/SavedData.h"

#include <stdexcept>
#include <string>

void SavedData::AfterRead() const {
    // A negative or huge index would play as "level -7" or overflow the next increment.
    const int64_t level = inventory.GetCount(SavedDataTUType::LEVEL_IDX);
    if (level < 0 || level > kMaxLevelIdx)
        throw std::out_of_range("inventory: the level index " + std::to_string(level) +
                                " is out of range (0 <= value <= " + std::to_string(kMaxLevelIdx) + ")");
}
