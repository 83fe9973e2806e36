#pragma once
// InputController: reads the first touch each frame tick and hands its down, moves and up to the
// round's current inputs listener. Only the first touch is read. A touch is accepted when it
// begins away from input-blocking UI; from then on its moves (the finger resting included) and
// its up go to whoever listens at that moment. A cancelled touch sends nothing, not even an up.

#include "game/round/CoreController.h"
#include "platform/scene/Behaviour.h"

class InputController : public Engine::Behaviour {
public:
    /// The round controller that names the current listener.
    Engine::Ref<CoreController> core;

    template <class V>
    static void Fields(V& v) {
        v("core", &InputController::core);
    }

    /// A touch began that was accepted, and its up has not come yet.
    bool downValid = false;

protected:
    /// Throws std::runtime_error when a touch must be handed on and core is not set.
    void Update() override;

private:
    IInputsListener* CurrentListener();
};
