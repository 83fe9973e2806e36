/*
 * Simulates one finger, frame by frame. Step alternates between a held and a lifted phase on a
 * timer, and during a hold turns the direction from ChooseDirection into a drag away from the
 * point where the finger came down. Release ends a hold, whether the timer ran out or the fight
 * stopped. The timer, the landing point and the sideways drift all draw from one generator, so
 * adding or removing a draw changes everything that follows in a seeded run.
 */
#include "game/characters/Autopilot.h"

#include <cmath>
#include <limits>

#include "game/characters/Character.h"
#include "game/characters/JoystickController.h"
#include "game/characters/Player.h"
#include "game/characters/Projectile.h"
#include "game/characters/ProjectileLauncher.h"
#include "game/round/CoreController.h"
#include "platform/input/InputSystem.h"

Autopilot::Autopilot(int seed) : Autopilot(seed, Settings{}) {}

Autopilot::Autopilot(int seed, Settings settings) : settings_(settings), random_(seed) {
    phaseLeft_ = Uniform(0.1f, 0.5f);  // a thumb does not land on the first frame
}

float Autopilot::Uniform(float min, float max) {
    return min + (max - min) * static_cast<float>(random_.NextDouble());
}

void Autopilot::Release(Engine::InputSystem& input) {
    // Step calls this every frame outside the fight; the check keeps it to one TouchUp per
    // TouchDown.
    if (down_) input.TouchUp();
    down_ = false;
    wanted_ = Engine::Vector3::Zero();
}

void Autopilot::Step(CoreController& core, Engine::InputSystem& input, float realDelta) {
    Player* player = core.CurrentPlayer();
    Character* self = core.PlayerCharacter();
    const bool fighting = core.GameStateMachine().CurrentState() == &core.GS_STARTED;
    if (!fighting || !self || !self->damageable || !self->damageable->Alive()) {
        Release(input);
        return;
    }
    // Counts down only during a fight, and serves the hold and the lift alike; down_ tells which
    // one is ending.
    phaseLeft_ -= realDelta;
    if (phaseLeft_ <= 0.0f) {
        if (down_) {
            Release(input);
            phaseLeft_ = Uniform(settings_.minLift, settings_.maxLift);
            return;
        }
        phaseLeft_ = Uniform(settings_.minHold, settings_.maxHold);
        // Down somewhere in the lower half of the screen, where a thumb rests.
        const Engine::Vector2 size(static_cast<float>(input.ScreenWidth()),
                                   static_cast<float>(input.ScreenHeight()));
        anchor_ = Engine::Vector2(size.x * Uniform(0.35f, 0.65f), size.y * Uniform(0.2f, 0.4f));
        input.TouchDown(anchor_);
        down_ = true;
        return;
    }
    if (!down_) return;

    strafeLeft_ -= realDelta;
    if (strafeLeft_ <= 0.0f) {
        // With the default of 1.5 s an interval lasts between 0.9 and 2.1 s. The side is drawn
        // afresh at even odds, so the drift may keep its side over several intervals.
        strafeLeft_ = settings_.strafeSwitch * Uniform(0.6f, 1.4f);
        strafeSign_ = random_.NextDouble() < 0.5 ? -1.0f : 1.0f;
    }
    wanted_ = ChooseDirection(core, *self);
    JoystickController* joystick = player->joystickController.Get();
    const float radius = joystick ? joystick->Radius() : 100.0f;
    // Screen x follows world x and screen y world z: the camera looks along +z.
    const Engine::Vector2 drag(wanted_.x, wanted_.z);
    // Measured from the anchor, not from the last finger position, so drags do not add up. With
    // radius 100 and ratio 0.9 a unit direction puts the finger 90 away; a zero direction brings
    // it back to the anchor while it stays down.
    input.TouchMove(anchor_ + drag * (radius * settings_.dragRatio));
}

float Autopilot::OwnReach(Character& c) {
    if (Weapon* weapon = c.CurrentWeapon())
        if (ProjectileLauncher* launcher = weapon->projectileLauncher.Get())
            if (const Projectile* p = launcher->projectileTemplate.Get()) return p->maxDistance;
    return 10.0f;
}

Engine::Vector3 Autopilot::ChooseDirection(CoreController& core, Character& self) {
    const Engine::Vector3 here = self.GetTransform().Position();
    Character* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& ref : core.AllCharacters()) {
        Character* c = ref.Get();
        if (!c || c == &self || !c->damageable || !c->damageable->Alive() || !c->team || !self.team) continue;
        if (c->team->TeamIdx() == self.team->TeamIdx()) continue;
        const float d = (c->GetTransform().Position() - here).Magnitude();
        if (d < best) {
            best = d;
            target = c;
        }
    }
    if (!target) return Engine::Vector3::Zero();

    const float reach = OwnReach(self);

    Engine::Vector3 toward = target->GetTransform().Position() - here;
    toward.y = 0.0f;
    if (toward.Magnitude() < 1e-4f) return Engine::Vector3(strafeSign_, 0, 0);
    toward = toward.Normalized();
    // Perpendicular to toward on the ground plane: facing +z with sign 1 it points along +x.
    const Engine::Vector3 side(toward.z * strafeSign_, 0.0f, -toward.x * strafeSign_);

    const float hp = self.damageable->HpRatio();
    // Two thresholds keep the choice from flickering. With the defaults, a character that fell
    // below 0.35 keeps healing at 0.5, while one coming down from full health still fights at 0.5.
    if (hp < settings_.retreatHpRatio) healing_ = true;
    if (hp >= settings_.healedHpRatio) healing_ = false;
    const bool hurt = healing_;
    // Out of reach of the nearest opponent's own weapon: stand still, which heals.
    if (hurt && best > OwnReach(*target) * 1.2f) return Engine::Vector3::Zero();
    // With a reach of 10 and the default ratios, a healthy character backs off below 3, closes in
    // beyond 5.5 and circles in between.
    Engine::Vector3 move;
    if (hurt || best < reach * settings_.tooCloseRatio)
        move = side * 0.5f - toward;  // back away, sideways so as not to stand in the line of fire
    else if (best > reach * settings_.approachRatio)
        move = toward + side * 0.25f;
    else
        move = side + toward * 0.1f;  // in range: keep moving so that the weapon keeps firing
    // The mixes above differ in length; normalising gives each the same full drag.
    return move.Normalized();
}
