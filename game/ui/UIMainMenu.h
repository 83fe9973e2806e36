#pragma once
// UIMainMenu: the screen shown between rounds. Its contents come with the screens; until then it
// is a plain menu.

#include "game/ui/UIMenu.h"

class UIMainMenu : public UIMenu {};
