#pragma once
// AI: drives a computer-controlled character. It never aims or fires (the character does that
// on its own); it only writes the requested velocity of the character's body. It picks a point
// of the navigation mesh on a ring around the character's current target (close to attack, far
// to flee), walks the path to it corner by corner, re-plans every repathDelay, and stands still
// to heal when hurt and out of every living opponent's reach. Tuning comes from the AIDef of
// the definitions.

#include <vector>

#include "game/characters/AIStateType.h"
#include "game/characters/NavPath.h"
#include "game/round/CoreBehaviour.h"
#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshPath.h"
#include "toolkit/fsm/FiniteStateMachine.h"

class BodyCharacterController;
class Character;

class AI : public CoreBehaviour {
public:
    /// The type of the decision machine's states. Declared before any member names it, so that
    /// the name means the same thing throughout the class.
    using AIStateType = ::AIStateType;

    /// The driven character; the round controller sets it right after adding the component.
    Engine::Ref<Character> character;

    template <class V>
    static void Fields(V& v) {
        v("character", &AI::character);
    }

    /// The path being followed.
    NavPath navPath;
    /// The decision machine; in AS_IDLE from the creation hook on.
    Vantu::Toolkit::FSM::FiniteStateMachine<AIStateType> AIStateMachine;
    /// Before the first decision: stands still until the character has a living target.
    AIStateType AS_IDLE;
    /// Walks the path: closing in on the target or fleeing from it.
    AIStateType AS_ATTACK;
    /// Walks the path like AS_ATTACK; no decision leads here.
    AIStateType AS_ESCAPE;
    /// Stands still while out of reach, until healed enough.
    AIStateType AS_HEALING;

    /// Destination candidates drawn per decision before falling back to the target's position.
    static constexpr int kDestinationAttempts = 30;
    /// How far from a candidate the navigation mesh is searched [world units].
    static constexpr float kSampleRadius = 10.0f;
    /// A corner closer than this counts as reached [world units].
    static constexpr float kCornerReachedDistance = 0.5f;

    // The steps below run from the component's own frame tick; they are public so that tools
    // and tests can drive one decision at a time.

    /// AS_IDLE: decides as soon as the character has a target with hit points.
    void UpdateIdle();
    /// AS_ATTACK and AS_ESCAPE: re-plans when the path is old or not complete, else steers
    /// toward the next corner with an acceleration bounded by smoothMoveSpeed.
    void UpdateAttack();
    /// AS_HEALING: stands still; decides again once an opponent can reach the character or its
    /// health ratio reaches stopHealHPPercent.
    void UpdateHealing();
    /// The decision: heal when hurt and safe; otherwise, with a living target, a path to a
    /// point of the mesh attackDist (or, hurt or weaker, escapeDist) from it, and AS_ATTACK.
    /// Without a living target nothing changes.
    void ChangeState();
    /// Health ratio below tryHealHPPercent.
    [[nodiscard]] bool NeedHealing();
    /// No living opponent of the aim list is closer than its own weapon's range.
    [[nodiscard]] bool SafeToHeal();
    /// Enters AS_HEALING.
    void StartHeal();
    /// Enters (or re-enters) AS_ATTACK.
    void StartAttack();
    /// A path from the character to targetPosition into navPath: Partial when the mesh only
    /// gets part of the way, NotReady (old corners kept) when there is no path at all.
    void ComputePath(Engine::Vector3 targetPosition);

protected:
    void Awake() override;
    void Update() override;

private:
    /// Throws std::runtime_error when the provider has no definitions.
    const AIDef& Def();
    /// Throws std::runtime_error when no character has been set.
    Character& Driven() const;
    BodyCharacterController& Body() const;
    /// Current over initial hit points, as floats.
    float HpRatio() const;

    Engine::NavMeshPath query_;  // reused so that re-planning keeps its corner storage
};
