#pragma once
// UIVictory: the screen shown after a won round. Its contents come with the screens; until then it
// is a plain menu.

#include "game/ui/UIMenu.h"

class UIVictory : public UIMenu {};
