/*
 * Leaves new records at the defaults that SavedData's members declare.
 */
#include "game/app/SavedDataController.h"

void SavedDataController::FillInitialData(::SavedData&) {}
