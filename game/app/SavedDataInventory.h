#pragma once
// SavedDataInventory: the counts of the game's unit types held by the player.

#include "game/app/SavedDataTUType.h"
#include "toolkit/inventory/Inventory.h"

class SavedDataInventory : public Vantu::Toolkit::Inventory::Inventory<SavedDataTUType> {};
