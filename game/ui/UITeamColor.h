#pragma once
// UITeamColor: paints a UI graphic in the UI colour of a character's team (its health bar's fill),
// keeping the graphic's own alpha. The team is read every frame tick, so a character that joins
// a team after its creation, or another one later, shows it from its next tick; before it has a
// team the graphic keeps its colour.

#include "game/characters/TeamHandler.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Graphic.h"

class UITeamColor : public Engine::Behaviour {
public:
    Engine::Ref<TeamHandler> team;
    Engine::Ref<Engine::Graphic> graphic;

    template <class V>
    static void Fields(V& v) {
        v("team", &UITeamColor::team);
        v("graphic", &UITeamColor::graphic);
    }

protected:
    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};
