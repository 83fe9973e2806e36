#pragma once
// CoreController: runs one round of play. It warms a level up (clears the previous round,
// assembles the level's sections, creates the first section and the teams), starts the fight,
// decides victory or defeat and tells the rest of the program through its events. One state
// machine of six states drives it; its frame tick only advances that machine.
//
// Seeds form a chain: each new level index's seed is drawn from the generator of the level
// before it, after that level's own draws, starting from the seed drawn on creation. A retry of
// the same index (and the first warm-up at index 0) reuses the seed when the progression replays
// levels, so the same sections come back.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/characters/CamController.h"
#include "game/round/CoreBehaviour.h"
#include "game/round/CoreCurrenciesController.h"
#include "game/round/GameStateType.h"
#include "game/round/LevelGenerator.h"
#include "game/round/ScoreController.h"
#include "game/round/Section.h"
#include "platform/core/Event.h"
#include "platform/scene/Routine.h"
#include "toolkit/fsm/FiniteStateMachine.h"
#include "toolkit/random/SubtractiveRandom.h"

class AI;
class Character;
class Player;

class CoreController : public CoreBehaviour {
public:
    /// Per-team tallies of a round, rebuilt when the round starts.
    struct TeamData {
        int aliveCount = 0;
        int score = 0;
    };
    using SectionList = LevelGenerator::SectionList;

    CoreController();

    // Settings
    Engine::Ref<CoreDef> def;
    Engine::Ref<CamController> cam;
    Engine::Ref<ScoreController> scoreController;
    Engine::Ref<Engine::Transform> dynamicCont;
    /// When not empty, the next level is made of these sections; consumed by GenerateLevel.
    SectionList debugForcedLevel;

    template <class V>
    static void Fields(V& v) {
        v("def", &CoreController::def);
        v("cam", &CoreController::cam);
        v("scoreController", &CoreController::scoreController);
        v("dynamicCont", &CoreController::dynamicCont);
        v("debugForcedLevel", &CoreController::debugForcedLevel);
    }

    // Events
    Engine::Event<> onWarmup;
    Engine::Event<> onGameStarted;
    Engine::Event<> onGameWon;
    Engine::Event<> onGameOver;
    Engine::Event<> onRevive;
    Engine::Event<> onSectionCompleted;
    Engine::Event<> onSectionChanged;

    // The six states
    GameStateType GS_WARMUP;
    GameStateType GS_STARTED;
    GameStateType GS_SECTION_ENDING;
    GameStateType GS_SECTION_TRANSTION;
    GameStateType GS_WON;
    GameStateType GS_GAME_OVER;

    /// Prepares a round of the given level index; allowed in any state, always leads to GS_WARMUP.
    void Warmup(int64_t levelIdx);
    /// Starts the round; throws the warm-up's error when the last warm-up failed.
    void Go();
    /// Assembles the level (normally called by the warm-up only).
    void GenerateLevel();
    /// The receiver of touch input right now: the player while the fight runs, else nobody.
    IInputsListener* GetCurrentInputsListener();

    /// Replaces the player's character by the template delta places further in the list of
    /// character templates (wrapping); the new one takes team 0, slot 0 and the camera.
    void ChangePlayerCharacter(int delta);
    /// The player's team has no living member by the last count.
    [[nodiscard]] bool PlayerTeamIsDead() const;
    /// A revive may be offered now: none was used in this run and a team-mate still lives.
    [[nodiscard]] bool CanRevive() const;
    /// Brings the player's character back (once per run of the program).
    void Revive();

    Section* CurrentSection() const { return currentSection_.Get(); }
    int CurrentSectionIndex() const { return currentSectionIndex_; }
    int64_t CurrentLevelIdx() const { return currentLevelIdx_; }
    Player* CurrentPlayer() const { return currentPlayer_.Get(); }
    /// The human player's character, or nullptr before the first warm-up.
    Character* PlayerCharacter() const;
    /// The round ended in victory or defeat and waits to be left.
    [[nodiscard]] bool RoundDecided() const {
        const GameStateType* s = gameStateMachine_.CurrentState();
        return s == &GS_WON || s == &GS_GAME_OVER;
    }
    const std::vector<Engine::Ref<Character>>& AllCharacters() const { return allCharacters_; }
    const std::vector<TeamData>& TeamsData() const { return teamsData_; }
    Character* CurrentPlayerTemplate() const { return currentPlayerTemplate_.Get(); }
    const SectionList& CurrentLevelTemplates() const { return currentLevelTemplates; }
    const SectionList* PreviousSectionsToRemove() const {
        return hasPreviousSectionsToRemove_ ? &previousSectionsToRemove : nullptr;
    }
    CoreCurrenciesController& CurrenciesController() { return currenciesController; }
    int CurrentSeed() const { return currentSeed; }
    [[nodiscard]] bool LastGameWasLost() const { return lastGameWasLost; }
    [[nodiscard]] bool ReviveDone() const { return reviveDone_; }
    Vantu::Toolkit::FSM::FiniteStateMachine<GameStateType>& GameStateMachine() { return gameStateMachine_; }
    /// Why the last warm-up failed (its error, naming the data at fault), or empty when it made a
    /// round that can be fought.
    const std::string& SetupError() const { return setupError_; }

protected:
    void Awake() override;
    void Update() override { gameStateMachine_.Update(); }

private:
    friend class CoreControllerProbe;  // tests drive the section chain, which no round step calls yet

    /// Warmup's steps; Warmup keeps the error they throw.
    void WarmupSteps(int64_t levelIdx);
    void EnterWarmup();
    void Cleanup();
    Section* CreateSection(Section& template_);
    /// Takes the section's navigation mesh out of the queries before its object is released.
    static void ReleaseNavMesh(Section& section);
    void CreateCurrentSection();
    IInputsListener* GameGetInputsListener();
    void EndSection();
    void UpdateSectionEnding();
    void NextSection();
    void EnterSectionTransition();
    void UpdateSectionTransition();
    void End();
    void Win();
    void EnterWon();
    void GameOver();
    void EnterGameOver();
    // The character side of the round.
    void CreateTeams();
    Player* CreatePlayer(Character& template_, int teamIdx, int idxInTeam);
    AI* CreateAI(int teamIdx, int idxInTeam);
    Character* CreateCharacter(Character& template_, int teamIdx, int idxInTeam);
    Character& GetRandomCharacterTemplate();
    void EnterGame();
    void GameUpdate();
    void UpdateTeams();
    void OnCharacterDie(Character* killer, Character* killed);
    bool CheckEnd();
    Engine::Routine DeathRoutine();
    void ChangeCamTarget(int teamIdx);
    /// Team index of the player's character; -1 without a player.
    int PlayerTeamIdx() const;
    /// Throws unless the first character template can be the player's.
    void CheckPlayerTemplate();
    /// Throws unless a round in this section can be decided: two teams or more, each with
    /// fighters, each with a team look.
    void CheckCanBeFought(const Section& template_);
    /// How errors name the section being played: its template's file when it has one.
    std::string CurrentSectionName() const;

    CoreDef& Def();

    Engine::Ref<Section> currentSection_;
    int currentSectionIndex_ = 0;
    int64_t currentLevelIdx_ = 0;
    Engine::Ref<Player> currentPlayer_;
    std::vector<Engine::Ref<Character>> allCharacters_;
    std::vector<TeamData> teamsData_;
    Engine::Ref<Character> currentPlayerTemplate_;
    SectionList currentLevelTemplates;
    SectionList previousSectionsToRemove;
    bool hasPreviousSectionsToRemove_ = false;
    CoreCurrenciesController currenciesController;
    Vantu::Toolkit::Random::SubtractiveRandom random;
    Vantu::Toolkit::Random::SubtractiveRandom gameRandom;
    int currentSeed = 0;
    bool lastGameWasLost = false;
    bool reviveDone_ = false;
    std::string setupError_;
    Vantu::Toolkit::FSM::FiniteStateMachine<GameStateType> gameStateMachine_;
};
