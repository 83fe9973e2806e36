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
    void Fields(V& v) {
        v("charactersTemplates", charactersTemplates);
        v("stopFireOnStop", stopFireOnStop);
        v("healOnStop", healOnStop);
        // Heals are added to hit points (at most 100000) in an int.
        v("healOnStopValue", healOnStopValue, Engine::Limits{0, 100000});
        v("healOnStopDt", healOnStopDt, Engine::Limits{0, 60});
        v("healOnNoDamage", healOnNoDamage);
        v("healOnNoDamageDelay", healOnNoDamageDelay, Engine::Limits{0, 600});
        v("healOnNoDamageValue", healOnNoDamageValue, Engine::Limits{0, 100000});
        v("healOnNoDamageDt", healOnNoDamageDt, Engine::Limits{0, 60});
        v("respawn", respawn);
        v("respawnDelay", respawnDelay, Engine::Limits{0, 60});
        v("respawnProtectionDuration", respawnProtectionDuration, Engine::Limits{0, 60});
        v("disapearDelay", disapearDelay, Engine::Limits{0, 60});
    }
};

/// The human player's settings (all 0 by default).
struct PlayerDef {
    float joystickMaxScreenRatio = 0.0f;
    float speedBonusRatio = 0.0f;
    int hpBonus1stLevel = 0;
    int hpBonusAfterLose = 0;

    template <class V>
    void Fields(V& v) {
        v("joystickMaxScreenRatio", joystickMaxScreenRatio, Engine::Limits::Above(0, 1));
        v("speedBonusRatio", speedBonusRatio, Engine::Limits{0, 10});
        v("hpBonus1stLevel", hpBonus1stLevel, Engine::Limits{0, 100000});
        v("hpBonusAfterLose", hpBonusAfterLose, Engine::Limits{0, 100000});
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
    void Fields(V& v) {
        v("repathDelay", repathDelay, Engine::Limits{0, 60});
        v("attackDist", attackDist, Engine::Limits{0, 1000});
        v("escapeDist", escapeDist, Engine::Limits{0, 1000});
        v("tryHealHPPercent", tryHealHPPercent, Engine::Limits{0, 1});
        v("stopHealHPPercent", stopHealHPPercent, Engine::Limits{0, 1});
        v("smoothMoveSpeed", smoothMoveSpeed, Engine::Limits{0, 10000});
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
    void Fields(V& v) {
        v("material", material);
        v("bulletsMaterial", bulletsMaterial);
        v("bulletsTrailColor", bulletsTrailColor);
        v("bulletsTrailPartColor", bulletsTrailPartColor);
        v("uiColor", uiColor);
    }
};

/// Round currency settings.
struct CoreCurrenciesDef {
    int currencyMultiplier = 0;

    template <class V>
    void Fields(V& v) {
        // With RoundRewards' amounts, the multiplied coins of a round stay within an int.
        v("currencyMultiplier", currencyMultiplier, Engine::Limits{0, 100});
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
    void Fields(V& v) {
        v("winScore", winScore, Engine::Limits{0, 1000});
        v("charactersCommon", charactersCommon);
        v("player", player);
        v("ais", ais);
        v("teams", teams);
        v("deadDelayChangeTarget", deadDelayChangeTarget, Engine::Limits{0, 60});
        // Each frame runs as many physics steps as the scaled time asks for: a large scale runs
        // millions, one near 0 stops the round.
        v("deadTimeScale", deadTimeScale, Engine::Limits{0.1, 10});
        v("sectionEndingDuration", sectionEndingDuration, Engine::Limits{0, 60});
        v("sectionTransitionDuration", sectionTransitionDuration, Engine::Limits{0, 60});
        // While the revive offer is open the game runs at a ten-thousandth of its speed.
        v("maxReviveDuration", maxReviveDuration, Engine::Limits{0, 60});
        v("currencies", currencies);
        v("progression", progression);
        v("showHumanHand", showHumanHand);
    }

    /// The progression asset (levels and sections).
    ProgressionDef* GetProgression() const { return progression.Get(); }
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
