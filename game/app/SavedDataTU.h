#pragma once
// SavedDataTU: an amount of one of the game's unit types (a price, a reward).

#include <string>

#include "game/app/SavedDataTUType.h"
#include "toolkit/inventory/TransactionUnit.h"

class SavedDataTU : public Vantu::Toolkit::Inventory::TransactionUnit<SavedDataTUType> {
public:
    /// Nothing of no type; lists read from data start from it.
    SavedDataTU() = default;
    /// count of a new unit type made from category and id.
    SavedDataTU(SavedDataTUCategory category, std::string id, int count)
        : TransactionUnit(SavedDataTUType(category, std::move(id)), count) {}
    /// count of an existing unit type.
    SavedDataTU(const SavedDataTUType& type, int count) : TransactionUnit(type, count) {}
};
