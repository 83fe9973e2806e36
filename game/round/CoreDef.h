#pragma once
// The game's definitions: one CoreDef describes the whole game (settings shared by all
// characters, the human player's, the computer-controlled characters', one look per team, the
// round timings, the round currency settings) and refers to the ProgressionDef that lists the
// levels. Definitions are read-only at run time.

#include <vector>

#include "game/round/ProgressionDef.h"
#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/data/Limits.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneObject.h"

class Character;

/// Settings shared by all characters (all 0, false or empty by default).
struct CharacterDef {
    /// Every character is made from one of these; the first is the human player's by default.
    std::vector<Engine::Ref<Character>> charactersTemplates;
    bool stopFireOnStop = false;
    bool healOnStop = false;
    int healOnStopValue = 0;
    float healOnStopDt = 0.0f;
    bool healOnNoDamage = false;
    float healOnNoDamageDelay = 0.0f;
    int healOnNoDamageValue = 0;
    float healOnNoDamageDt = 0.0f;
    bool respawn = false;
    float respawnDelay = 0.0f;
    float respawnProtectionDuration = 0.0f;
    float disapearDelay = 0.0f;

    template <class V>
    static void Fields(V& v) {
        v("charactersTemplates", &CharacterDef::charactersTemplates);
        v("stopFireOnStop", &CharacterDef::stopFireOnStop);
        v("healOnStop", &CharacterDef::healOnStop);
        // Heals are added to hit points (at most 100000) in an int.
        v("healOnStopValue", &CharacterDef::healOnStopValue, Engine::Limits{0, 100000});
        v("healOnStopDt", &CharacterDef::healOnStopDt, Engine::Limits{0, 60});
        v("healOnNoDamage", &CharacterDef::healOnNoDamage);
        v("healOnNoDamageDelay", &CharacterDef::healOnNoDamageDelay, Engine::Limits{0, 600});
        v("healOnNoDamageValue", &CharacterDef::healOnNoDamageValue, Engine::Limits{0, 100000});
        v("healOnNoDamageDt", &CharacterDef::healOnNoDamageDt, Engine::Limits{0, 60});
        v("respawn", &CharacterDef::respawn);
        v("respawnDelay", &CharacterDef::respawnDelay, Engine::Limits{0, 60});
        v("respawnProtectionDuration", &CharacterDef::respawnProtectionDuration, Engine::Limits{0, 60});
        v("disapearDelay", &CharacterDef::disapearDelay, Engine::Limits{0, 60});
    }
};

/// The human player's settings (all 0 by default).
struct PlayerDef {
    float joystickMaxScreenRatio = 0.0f;
    float speedBonusRatio = 0.0f;
    int hpBonus1stLevel = 0;
    int hpBonusAfterLose = 0;

    template <class V>
    static void Fields(V& v) {
        v("joystickMaxScreenRatio", &PlayerDef::joystickMaxScreenRatio, Engine::Limits::Above(0, 1));
        v("speedBonusRatio", &PlayerDef::speedBonusRatio, Engine::Limits{0, 10});
        v("hpBonus1stLevel", &PlayerDef::hpBonus1stLevel, Engine::Limits{0, 100000});
        v("hpBonusAfterLose", &PlayerDef::hpBonusAfterLose, Engine::Limits{0, 100000});
    }
};

/// The computer-controlled characters' settings.
struct AIDef {
    float repathDelay = 1.0f;
    float attackDist = 5.0f;
    float escapeDist = 20.0f;
    float tryHealHPPercent = 0.5f;
    float stopHealHPPercent = 0.75f;
    float smoothMoveSpeed = 0.0f;

    template <class V>
    static void Fields(V& v) {
        v("repathDelay", &AIDef::repathDelay, Engine::Limits{0, 60});
        v("attackDist", &AIDef::attackDist, Engine::Limits{0, 1000});
        v("escapeDist", &AIDef::escapeDist, Engine::Limits{0, 1000});
        v("tryHealHPPercent", &AIDef::tryHealHPPercent, Engine::Limits{0, 1});
        v("stopHealHPPercent", &AIDef::stopHealHPPercent, Engine::Limits{0, 1});
        v("smoothMoveSpeed", &AIDef::smoothMoveSpeed, Engine::Limits{0, 10000});
    }
};

/// The look of one team.
struct TeamDef {
    Engine::Ref<Engine::Material> material;
    Engine::Ref<Engine::Material> bulletsMaterial;
    Engine::Gradient bulletsTrailColor;
    Engine::Gradient bulletsTrailPartColor;
    Engine::Color uiColor = Engine::Color::White();

    template <class V>
    static void Fields(V& v) {
        v("material", &TeamDef::material);
        v("bulletsMaterial", &TeamDef::bulletsMaterial);
        v("bulletsTrailColor", &TeamDef::bulletsTrailColor);
        v("bulletsTrailPartColor", &TeamDef::bulletsTrailPartColor);
        v("uiColor", &TeamDef::uiColor);
    }
};

/// Round currency settings.
struct CoreCurrenciesDef {
    int currencyMultiplier = 0;

    template <class V>
    static void Fields(V& v) {
        // With RoundRewards' amounts, the multiplied coins of a round stay within an int.
        v("currencyMultiplier", &CoreCurrenciesDef::currencyMultiplier, Engine::Limits{0, 100});
    }
};

class CoreDef : public Engine::Asset {
public:
    int winScore = 0;
    CharacterDef charactersCommon;
    PlayerDef player;
    AIDef ais;
    std::vector<TeamDef> teams;
    float deadDelayChangeTarget = 2.0f;
    float deadTimeScale = 2.0f;
    float sectionEndingDuration = 0.5f;
    float sectionTransitionDuration = 1.0f;
    float maxReviveDuration = 5.0f;
    CoreCurrenciesDef currencies;
    bool showHumanHand = false;

    template <class V>
    static void Fields(V& v) {
        v("winScore", &CoreDef::winScore, Engine::Limits{0, 1000});
        v("charactersCommon", &CoreDef::charactersCommon);
        v("player", &CoreDef::player);
        v("ais", &CoreDef::ais);
        v("teams", &CoreDef::teams);
        v("deadDelayChangeTarget", &CoreDef::deadDelayChangeTarget, Engine::Limits{0, 60});
        // Each frame runs as many physics steps as the scaled time asks for: a large scale runs
        // millions, one near 0 stops the round.
        v("deadTimeScale", &CoreDef::deadTimeScale, Engine::Limits{0.1, 10});
        v("sectionEndingDuration", &CoreDef::sectionEndingDuration, Engine::Limits{0, 60});
        v("sectionTransitionDuration", &CoreDef::sectionTransitionDuration, Engine::Limits{0, 60});
        // While the revive offer is open the game runs at a ten-thousandth of its speed.
        v("maxReviveDuration", &CoreDef::maxReviveDuration, Engine::Limits{0, 60});
        v("currencies", &CoreDef::currencies);
        v("progression", &CoreDef::progression);
        v("showHumanHand", &CoreDef::showHumanHand);
    }

    /// The progression asset (levels and sections).
    ProgressionDef* GetProgression() const { return progression.Get(); }
    /// The progression; throws std::out_of_range naming this definition when it is not set.
    const ProgressionDef& RequireProgression() const;
    /// For definitions built in code (tests, benchmarks); data sets it through Fields, and the
    /// round only reads it.
    void SetProgression(ProgressionDef* value) { progression = value; }
    /// The entry of teams at teamdIdx; throws std::out_of_range outside the array.
    const TeamDef& GetTeamDef(int teamdIdx) const;
    /// The level entry covering a level index (see ProgressionDef); throws std::out_of_range on an
    /// empty list or when there is no progression.
    const LevelDef& GetLevel(int64_t index) const;

private:
    // Listed by Fields above, which, being a member, reads and writes it for the data.
    Engine::Ref<ProgressionDef> progression;
};

/// A definition asset without fields; the application root holds one and nothing reads it.
class MetaDef : public Engine::Asset {};
