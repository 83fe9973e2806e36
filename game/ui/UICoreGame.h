#pragma once
// UICoreGame: the screen shown while a round runs. Its contents come with the screens; until then
// it is a plain menu.

#include "game/ui/UIMenu.h"

class UICoreGame : public UIMenu {};
