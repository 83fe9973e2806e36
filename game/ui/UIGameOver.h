#pragma once
// UIGameOver: the screen shown after a lost round. Its contents come with the screens; until then
// it is a plain menu.

#include "game/ui/UIMenu.h"

class UIGameOver : public UIMenu {};
