#pragma once
// SavedDataTUList: amounts of the game's unit types given or taken together.

#include "game/app/SavedDataTU.h"
#include "toolkit/inventory/TransactionUnitList.h"

class SavedDataTUList : public Vantu::Toolkit::Inventory::TransactionUnitList<SavedDataTU> {};
