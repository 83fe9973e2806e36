#pragma once
// Reaches the round controller's section chain, which no round step calls yet.

#include "game/round/CoreController.h"

class CoreControllerProbe {
public:
    static void EndSection(CoreController& c) { c.EndSection(); }
};
