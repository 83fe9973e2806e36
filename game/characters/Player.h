#pragma once
// Player: the inputs listener of the human player's character. A finger going down centres the
// joystick; each move turns the joystick's move into a velocity request on the ground plane
// (screen right is world +x, screen up is world +z, whatever the camera does); lifting the finger
// stops the character. The round controller adds it, with a JoystickController, to the player's
// character when it creates it, and names it the current listener while the fight runs.

#include "game/characters/IInputsListener.h"
#include "game/characters/JoystickController.h"
#include "game/round/CoreBehaviour.h"
#include "platform/core/Vector3.h"

class Character;

class Player : public CoreBehaviour, public IInputsListener {
public:
    /// The character steered; set by the round controller.
    Engine::Ref<Character> character;
    /// The joystick on the same object; set by the round controller.
    Engine::Ref<JoystickController> joystickController;

    template <class V>
    static void Fields(V& v) {
        v("character", &Player::character);
        v("joystickController", &Player::joystickController);
    }

    /// Centres the joystick at screenPosition; the velocity is left as it was.
    void InputDown(Engine::Vector3 screenPosition) override;
    /// Velocity = the joystick's move on the ground plane times the character's speed times the
    /// PlayerDef's speedBonusRatio. Throws std::runtime_error when the provider has no CoreDef.
    void InputMove(Engine::Vector3 screenPosition) override;
    /// Stops the character (zero velocity).
    void InputUp() override;
    /// Nothing: a cancelled touch leaves the character as it was.
    void InputCancel() override;
    /// Brings the character back (its Respawn).
    void Revive();

protected:
    /// Makes the character the human player's: its aim leads targets with its own projectile's
    /// speed from its first muzzle. Throws std::runtime_error naming the missing piece when the
    /// character has no aim, weapon, launcher, projectile template or muzzle.
    void Start() override;

private:
    Character& RequireCharacter();
    JoystickController& RequireJoystick();
    [[noreturn]] void Missing(const char* what) const;
};
