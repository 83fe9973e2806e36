/*
 * Copies the team's colour to the graphic, writing only when it differs, so repeated ticks leave
 * an up-to-date graphic untouched.
 */
#include "game/ui/UITeamColor.h"

void UITeamColor::Apply() {
    const TeamHandler* handler = team.Get();
    const ::TeamDef* look = handler ? handler->TeamDef() : nullptr;
    Engine::Graphic* shown = graphic.Get();
    if (!look || !shown) return;
    const Engine::Color color(look->uiColor.r, look->uiColor.g, look->uiColor.b, shown->color.a);
    if (shown->color != color) shown->color = color;
}
