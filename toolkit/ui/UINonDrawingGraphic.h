#pragma once
// UINonDrawingGraphic: a graphic that draws nothing and never rebuilds, but keeps the base ray-cast
// test (a canvas group that does not block ray casts lets touches through it). A touch area for a
// Button or a UIInputBlocker that costs no drawing.

#include "platform/ui/Graphic.h"

class UINonDrawingGraphic : public Engine::Graphic {
public:
    void UpdateGeometry() override {}
};
