/*
 * Drives a round from warm-up to verdict by hanging handlers on the states in Awake and then
 * moving between them with SetState. Warmup settles the seed and enters GS_WARMUP, whose handler
 * clears the old round and builds level, section and teams in that order. Go enters GS_STARTED,
 * which ties the characters' deaths to OnCharacterDie; from there CheckEnd picks Win or GameOver.
 * The steps share allCharacters_ and teamsData_, where a team's index is its position, and the
 * player is made as team 0, slot 0. Warmup has to succeed before Go, which otherwise throws the
 * stored message.
 */
#include "game/round/CoreController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/characters/AI.h"
#include "game/characters/Character.h"
#include "game/characters/JoystickController.h"
#include "game/characters/Player.h"
#include "game/round/DefinitionNames.h"
#include "platform/core/Log.h"
#include "platform/data/DataError.h"
#include "platform/data/Instantiate.h"
#include "platform/data/RequiredSetting.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Time.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/random/RandomExtensions.h"

using Vantu::Toolkit::Pooling::PoolsManager;
using Vantu::Toolkit::Random::RandomExtensions;
using Vantu::Toolkit::Random::SubtractiveRandom;

namespace {

// A character without a damageable counts as not living, so it gets no OnWin from End and adds
// nothing to a team's aliveCount.
bool Living(const Character* c) { return c && c->damageable && c->damageable->CurrentHp() > 0; }

// Without a team the result is -1, which matches no entry of teamsData_; callers test the range
// before using it as an index.
int TeamOf(const Character& c) { return c.team ? c.team->TeamIdx() : -1; }

}  // namespace

// Both generators start from the system's tick count, as on a device.
CoreController::CoreController() : random(), gameRandom() {}

// Reads this component's own def setting rather than the provider search inherited from
// CoreBehaviour; in this class only CreateSection uses GetCoreDef.
CoreDef& CoreController::Def() { return Engine::RequireSetting(*this, "def", def); }

// The state handlers are installed before the steps that can throw, so a failure on the
// definitions still leaves the state machine wired for a later Warmup.
void CoreController::Awake() {
    GS_WARMUP.startAction = [this] { EnterWarmup(); };
    GS_STARTED.startAction = [this] { EnterGame(); };
    GS_STARTED.updateAction = [this] { GameUpdate(); };
    GS_STARTED.getInputsListenerFunc = [this] { return GameGetInputsListener(); };
    GS_SECTION_ENDING.updateAction = [this] { UpdateSectionEnding(); };
    GS_SECTION_TRANSTION.startAction = [this] { EnterSectionTransition(); };
    GS_SECTION_TRANSTION.updateAction = [this] { UpdateSectionTransition(); };
    GS_WON.startAction = [this] { EnterWon(); };
    GS_GAME_OVER.startAction = [this] { EnterGameOver(); };
    currenciesController.Setup(Def().currencies);
    // This is the seed a first warm-up at index 0 reuses when the progression replays levels,
    // because currentLevelIdx_ also starts at 0.
    currentSeed = random.Next();
    CheckPlayerTemplate();
    // front() on an empty vector is undefined behaviour, so CheckPlayerTemplate has to come first.
    currentPlayerTemplate_ = Def().charactersCommon.charactersTemplates.front();
}

void CoreController::CheckPlayerTemplate() {
    const std::string where =
        DefinitionName(Def(), "CoreDef") + ": CoreDef.charactersCommon.charactersTemplates";
    const auto& templates = Def().charactersCommon.charactersTemplates;
    if (templates.empty()) throw std::out_of_range(where + " is empty: no character can be made");
    if (!templates.front()) throw std::runtime_error(where + "[0] is not set");
}

void CoreController::Warmup(int64_t levelIdx) {
    // A failed warm-up leaves no round to start: its error is kept so that Go, and the program
    // around the game, can name the cause instead of whatever fails next.
    setupError_.clear();
    try {
        WarmupSteps(levelIdx);
    } catch (const std::exception& e) {
        // Only the message is kept; the exception itself goes on to the caller with its type
        // intact. The text stays until the next Warmup clears it.
        setupError_ = e.what();
        throw;
    }
}

void CoreController::WarmupSteps(int64_t levelIdx) {
    const ProgressionDef* progression = &Def().RequireProgression();
    int seed;
    if (levelIdx == currentLevelIdx_) {
        // A retry (or the first warm-up at index 0): the previous sections to avoid are kept.
        if (progression->replaySameLevelsAfterGameOver) {
            seed = currentSeed;
        } else {
            seed = random.Next();
            currentSeed = seed;
        }
    } else {
        // Copied here because GenerateLevel overwrites currentLevelTemplates later in this
        // warm-up. When nothing is to be avoided the list is emptied, and PreviousSectionsToRemove
        // hands out nullptr instead of an empty list.
        hasPreviousSectionsToRemove_ =
            progression->removePreviousSectionsForNextGame && !currentLevelTemplates.empty();
        previousSectionsToRemove = hasPreviousSectionsToRemove_ ? currentLevelTemplates : SectionList{};
        // Drawn from the old generator, before random is replaced below; this is the link that
        // makes the seed chain. Draws added to or removed from random during a level therefore
        // change the seeds of the levels after it.
        seed = random.Next();
        currentSeed = seed;
    }
    // Starting again from the seed puts a replayed level's draws at the same point as before.
    // gameRandom gets no stored seed, so what is drawn from it is not tied to the level.
    random = SubtractiveRandom(seed);
    gameRandom = SubtractiveRandom();
    currentLevelIdx_ = levelIdx;
    // Entered last, since EnterWarmup reads the level index, the generators and the sections to
    // avoid that were set above.
    gameStateMachine_.SetState(&GS_WARMUP);
}

// Each step needs the one before it: the section comes from the generated templates, and the teams
// stand on the section's spawn positions. A throw in any step skips onWarmup, so its listeners
// hear only of a complete round.
void CoreController::EnterWarmup() {
    Cleanup();
    GenerateLevel();
    CreateCurrentSection();
    // Looks at the template before any character is made, so unusable team numbers fail here with
    // the template's name.
    CheckCanBeFought(*currentLevelTemplates[static_cast<size_t>(currentSectionIndex_)].Require());
    CreateTeams();
    // DeathRoutine may have left the previous round at deadTimeScale.
    Engine::Time::SetTimeScale(1.0f);
    onWarmup.Invoke();
}

void CoreController::Cleanup() {
    // A DeathRoutine still waiting from the last round would otherwise wake up in the new one and
    // could move its camera and time scale.
    StopAllRoutines();
    allCharacters_.clear();
    if (ScoreController* score = scoreController.Get()) score->Reset();
    currenciesController.Reset();
    if (Section* s = currentSection_.Get()) ReleaseNavMesh(*s);
    // Sections and characters are instantiated under dynamicCont, so emptying it removes the old
    // round together with whatever else was placed there. Without a container this step is
    // skipped.
    if (Engine::Transform* container = dynamicCont.Get()) {
        PoolsManager::ReleaseAllPooledChildren(*container);
        // The children are collected first, so that releasing them does not disturb the list being
        // walked. Each reference is asked again before use, as a child may be gone by then.
        std::vector<Engine::Ref<Engine::SceneObject>> children;
        for (Engine::Transform* child : container->Children())
            children.emplace_back(&child->GetSceneObject());
        for (const auto& child : children)
            if (Engine::SceneObject* c = child.Get()) PoolsManager::ReleaseObject(*c);
    }
}

void CoreController::ReleaseNavMesh(Section& section) {
    // The section's object goes at the end of the frame, but its successor's mesh is registered
    // now: queries until then must see only the new arena.
    if (Engine::NavMeshSurface* surface = section.Surface()) surface->RemoveData();
}

void CoreController::GenerateLevel() {
    currentLevelTemplates = LevelGenerator::GenerateLevel(Def(), currentLevelIdx_, random, &debugForcedLevel,
                                                          PreviousSectionsToRemove());
    // A forced level serves one generation only; the next one draws its sections again.
    debugForcedLevel.clear();
    currentSectionIndex_ = 0;
}

void CoreController::CreateCurrentSection() {
    if (currentSectionIndex_ == 0 && currentLevelTemplates.empty()) {
        // Nothing fixed and nothing drawn: the level entry's section count is at fault.
        const ProgressionDef& progression = *Def().GetProgression();
        const LevelDef& level = Def().GetLevel(currentLevelIdx_);
        // The pointer difference gives the entry's position, and is valid only while GetLevel
        // returns a reference into progression.levels. The message gives both this position and
        // the level index, since the two are separate numbers.
        const auto entry = &level - progression.levels.data();
        throw std::out_of_range(DefinitionName(progression, "ProgressionDef") + ": ProgressionDef.levels[" +
                                std::to_string(entry) + "].sectionCount " +
                                std::to_string(level.sectionCount) + " gives an empty level at level index " +
                                std::to_string(currentLevelIdx_) +
                                " (no initial, final or forced section either)");
    }
    // Guards the index for both callers, the warm-up and the section transition. In a level of 3
    // sections the indexes 0 to 2 pass and 3 throws.
    if (currentSectionIndex_ < 0 || currentSectionIndex_ >= static_cast<int>(currentLevelTemplates.size()))
        throw std::out_of_range("CoreController: no section at index " +
                                std::to_string(currentSectionIndex_) + " of a level of " +
                                std::to_string(currentLevelTemplates.size()));
    Section* template_ = currentLevelTemplates[static_cast<size_t>(currentSectionIndex_)].Get();
    if (!template_) throw std::runtime_error("CoreController: a section template of the level is missing");
    currentSection_ = CreateSection(*template_);
}

Section* CoreController::CreateSection(Section& template_) {
    Section* section = Engine::Instantiate(template_, dynamicCont.Get());
    // The copy remembers which template it was made from.
    section->SetSourceTemplate(&template_);
    // GetCoreDef may return nullptr when the provider has no definitions, so Setup can receive a
    // null pointer here.
    section->Setup(GetCoreDef());
    section->GetTransform().SetPosition(Engine::Vector3::Zero());
    return section;
}

void CoreController::Go() {
    if (!setupError_.empty()) throw std::runtime_error(setupError_);
    // Listeners run before EnterGame, so at this moment the characters have not been told to go,
    // and teamsData_ still holds the tallies of the round before, or nothing.
    onGameStarted.Invoke();
    gameStateMachine_.SetState(&GS_STARTED);
}

IInputsListener* CoreController::GameGetInputsListener() { return CurrentPlayer(); }

IInputsListener* CoreController::GetCurrentInputsListener() {
    GameStateType* state = gameStateMachine_.CurrentState();
    // Awake gives this function to GS_STARTED alone, so in the other states, and before the first
    // state is set, touch input has no receiver.
    if (state && state->getInputsListenerFunc) return state->getInputsListenerFunc();
    return nullptr;
}

void CoreController::EndSection() {
    gameStateMachine_.SetState(&GS_SECTION_ENDING);
    onSectionCompleted.Invoke();
}

void CoreController::UpdateSectionEnding() {
    if (gameStateMachine_.GetCurrentStateDuration() > Def().sectionEndingDuration) NextSection();
}

void CoreController::NextSection() { gameStateMachine_.SetState(&GS_SECTION_TRANSTION); }

void CoreController::EnterSectionTransition() {
    ++currentSectionIndex_;
    onSectionChanged.Invoke();
    // The index has already moved on: after the last of 3 sections it goes from 2 to 3, which
    // equals the size, and the level is won with the last section left in place.
    if (currentSectionIndex_ >= static_cast<int>(currentLevelTemplates.size())) {
        Win();
        return;
    }
    if (Section* s = currentSection_.Get()) {
        // Comes before CreateCurrentSection, so that the old and the new navigation mesh are not
        // both registered.
        ReleaseNavMesh(*s);
        Engine::Destroy(&s->GetSceneObject());
    }
    CreateCurrentSection();
}

void CoreController::UpdateSectionTransition() {
    if (gameStateMachine_.GetCurrentStateDuration() > Def().sectionTransitionDuration)
        gameStateMachine_.SetState(&GS_STARTED);
}

// Serves both outcomes: whoever still lives celebrates, which after a defeat means the opponents
// left standing.
void CoreController::End() {
    for (const auto& ref : allCharacters_)
        if (Character* c = ref.Get(); Living(c)) c->OnWin();
}

void CoreController::Win() {
    gameStateMachine_.SetState(&GS_WON);
    // End reaches only the living, so this call is what lets a fallen player celebrate when the
    // team-mates win.
    if (Character* c = PlayerCharacter()) c->OnWin();
}

void CoreController::EnterWon() {
    End();
    Engine::Log::Info("VICTORY");
    onGameWon.Invoke();
    Engine::Time::SetTimeScale(1.0f);
    // Undoes the flag OnCharacterDie sets when the player falls: a round the team-mates win does
    // not count as lost, and the next CreatePlayer gives no bonus for it.
    lastGameWasLost = false;
}

void CoreController::GameOver() { gameStateMachine_.SetState(&GS_GAME_OVER); }

void CoreController::EnterGameOver() {
    End();
    Engine::Log::Info("GAME OVER");
    onGameOver.Invoke();
    Engine::Time::SetTimeScale(1.0f);
    lastGameWasLost = true;
}

void CoreController::CheckCanBeFought(const Section& template_) {
    // A round is decided by deaths: without an opponent, or without fighters, it never ends.
    const std::string where = SectionName(template_) + ": Section.";
    const int teams = template_.maxTeamCount, size = template_.maxTeamSize;
    if (teams < 2)
        throw Engine::DataError(where + "maxTeamCount " + std::to_string(teams) +
                                ": a round needs two teams or more, the player's and an opponent");
    if (size < 1)
        throw Engine::DataError(where + "maxTeamSize " + std::to_string(size) + ": no fighter per team");
    const int looks = static_cast<int>(Def().teams.size());
    // Team indexes start at 0, so the first team without a look has the index equal to the number
    // of looks. With maxTeamCount 3 and 2 entries, teams 0 and 1 are covered and the message names
    // team 2.
    if (teams > looks)
        throw Engine::DataError(where + "maxTeamCount " + std::to_string(teams) + " but " +
                                DefinitionName(Def(), "CoreDef") + " CoreDef.teams has " +
                                std::to_string(looks) + (looks == 1 ? " entry" : " entries") +
                                ": no TeamDef for team " + std::to_string(looks));
}

std::string CoreController::CurrentSectionName() const {
    // The template is preferred for the name; the instance's object name is used only when the
    // index is out of range or the template is gone.
    if (currentSectionIndex_ >= 0 && currentSectionIndex_ < static_cast<int>(currentLevelTemplates.size()))
        if (const Section* t = currentLevelTemplates[static_cast<size_t>(currentSectionIndex_)].Get())
            return SectionName(*t);
    const Section* s = currentSection_.Get();
    return s ? "section '" + s->GetObjectName() + "'" : "the section";
}

void CoreController::CreateTeams() {
    Section& section = *currentSection_.Require();
    if (!currentPlayerTemplate_) CheckPlayerTemplate();  // the creation hook failed on it
    for (int teamIdx = 0; teamIdx < section.maxTeamCount; ++teamIdx) {
        for (int slot = 0; slot < section.maxTeamSize; ++slot) {
            // Exactly one character is the player's. With 2 teams of 3, slot 0 of team 0 is the
            // player and the other five are AI. The fixed order of the loops also fixes the order
            // in which AI templates are drawn.
            if (teamIdx == 0 && slot == 0)
                CreatePlayer(*currentPlayerTemplate_.Require(), teamIdx, slot);
            else
                CreateAI(teamIdx, slot);
        }
    }
}

Character* CoreController::CreateCharacter(Character& template_, int teamIdx, int idxInTeam) {
    // The spawn point is checked first, so that a short section fails before creating anything.
    const Section& section = *currentSection_.Require();
    const auto& perTeam = section.spawnPosPerTeam;
    // The negative tests come before the casts, since a negative int turned into size_t becomes a
    // huge index. If maxTeamSize is 3 and team 1 has 2 positions, slot 2 throws; characters made
    // before it stay until the next Cleanup.
    if (teamIdx < 0 || teamIdx >= static_cast<int>(perTeam.size()) || idxInTeam < 0 ||
        idxInTeam >= static_cast<int>(perTeam[static_cast<size_t>(teamIdx)].size()))
        throw std::out_of_range(CurrentSectionName() + ": no spawn position " + std::to_string(idxInTeam) +
                                " for team " + std::to_string(teamIdx) + " (Section.maxTeamSize " +
                                std::to_string(section.maxTeamSize) + "; team " + std::to_string(teamIdx) +
                                " has " +
                                std::to_string(teamIdx >= 0 && teamIdx < static_cast<int>(perTeam.size())
                                                   ? perTeam[static_cast<size_t>(teamIdx)].size()
                                                   : 0) +
                                " active spawn positions)");
    SpawnPosition& spawn = *perTeam[static_cast<size_t>(teamIdx)][static_cast<size_t>(idxInTeam)].Require();
    Character* c = Engine::Instantiate(template_, dynamicCont.Get());
    c->GetTransform().SetPosition(spawn.GetTransform().Position());
    c->SetTeam(teamIdx);
    // Kept in creation order, which ChangeCamTarget's choice depends on.
    allCharacters_.emplace_back(c);
    return c;
}

Player* CoreController::CreatePlayer(Character& template_, int teamIdx, int idxInTeam) {
    // Remembered so that later warm-ups bring back the same character and ChangePlayerCharacter
    // can count from its place in the list.
    currentPlayerTemplate_ = &template_;
    Character* c = CreateCharacter(template_, teamIdx, idxInTeam);
    Engine::SceneObject& object = c->GetSceneObject();
    auto* player = object.AddComponent<Player>();
    auto* joystick = object.AddComponent<JoystickController>();
    joystick->maxScreenRatio = Def().player.joystickMaxScreenRatio;
    player->character = c;
    player->joystickController = joystick;

    const PlayerDef& playerDef = Def().player;
    // The two bonuses add up. As an example, with initHp 100, 20 for the first level and 30 after
    // a loss, a lost game retried at index 0 starts with 150; at index 1 it would be 130. A total
    // of 0 or less leaves the character's HP as it is.
    int bonus = currentLevelIdx_ == 0 ? playerDef.hpBonus1stLevel : 0;
    if (lastGameWasLost) bonus += playerDef.hpBonusAfterLose;
    if (bonus > 0 && c->damageable) c->damageable->SetInitHp(c->initHp + bonus);

    currentPlayer_ = player;
    if (CamController* camera = cam.Get()) camera->Setup(c);
    return player;
}

AI* CoreController::CreateAI(int teamIdx, int idxInTeam) {
    Character* c = CreateCharacter(GetRandomCharacterTemplate(), teamIdx, idxInTeam);
    auto* ai = c->GetSceneObject().AddComponent<AI>();
    ai->character = c;
    return ai;
}

Character& CoreController::GetRandomCharacterTemplate() {
    const auto& templates = Def().charactersCommon.charactersTemplates;
    if (templates.size() == 1) return *templates.front().Require();
    const ProgressionDef* progression = Def().GetProgression();
    // With sameTeamIfRetry the opponents and team-mates come from the seeded generator, after the
    // level's own draws, so a retry on the same seed draws the same templates. Otherwise
    // gameRandom is used and random stays untouched. A list of one template returns above without
    // any draw.
    SubtractiveRandom& draw = progression && progression->sameTeamIfRetry ? random : gameRandom;
    return *RandomExtensions::ListElem(draw, templates).Require();
}

void CoreController::ChangePlayerCharacter(int delta) {
    if (Character* old = PlayerCharacter()) {
        // Destroy takes effect at the end of the frame, so the old character must leave the list
        // now, or it would still be counted as a living member of its team.
        std::erase_if(allCharacters_, [old](const Engine::Ref<Character>& c) { return c.Get() == old; });
        Engine::Destroy(&old->GetSceneObject());
    }
    const auto& templates = Def().charactersCommon.charactersTemplates;
    const int count = static_cast<int>(templates.size());
    int index = -1;
    for (int i = 0; i < count; ++i)
        if (templates[static_cast<size_t>(i)] == currentPlayerTemplate_) {
            index = i;
            break;
        }
    // Adding count lets delta step backwards past the start. With 5 templates and index 1, delta
    // -2 gives 4, the last one; from index 4, delta 1 gives 10, which wraps to 0. Delta -7 from
    // index 1 gives -1 and throws. When the current template is not in the list, index stays -1
    // and delta 1 picks the first.
    const int sum = delta + index + count;
    if (count == 0 || sum < 0)
        throw std::out_of_range("CoreController::ChangePlayerCharacter: delta " + std::to_string(delta) +
                                " is outside the list of " + std::to_string(count) + " templates");
    CreatePlayer(*templates[static_cast<size_t>(sum % count)].Require(), 0, 0);
}

void CoreController::EnterGame() {
    Engine::Log::Info("Enter Game");
    for (const auto& ref : allCharacters_) {
        Character* c = ref.Get();
        if (!c) continue;
        c->Go();
        // The handler holds a reference, not a raw pointer, and OnCharacterDie accepts null for
        // it.
        Engine::Ref<Character> killed = c;
        // Owned by the round: a character outliving it never calls into it.
        if (c->damageable)
            c->damageable->onDestroy.Add(this, [killed](CoreController& self, Character* killer) {
                self.OnCharacterDie(killer, killed.Get());
            });
        if (c->aimAuto) {
            auto& opponents = c->aimAuto->oppponents;
            // Opponents are everyone of another team index. Two characters without a team both
            // have -1 and so do not target each other.
            opponents.clear();
            for (const auto& other : allCharacters_)
                if (other.Get() && other.Get() != c && TeamOf(*other) != TeamOf(*c))
                    opponents.push_back(other);
        }
    }
    // Also sets the scores back to zero. The max keeps a negative count from becoming a huge size
    // in the cast.
    teamsData_.assign(static_cast<size_t>(std::max(currentSection_.Require()->maxTeamCount, 0)), TeamData{});
    if (CamController* camera = cam.Get()) camera->Go();
}

void CoreController::GameUpdate() { UpdateTeams(); }

void CoreController::UpdateTeams() {
    // Counted afresh rather than adjusted on each death, so revived or replaced characters are
    // picked up without further bookkeeping.
    for (TeamData& team : teamsData_) team.aliveCount = 0;
    for (const auto& ref : allCharacters_) {
        Character* c = ref.Get();
        if (!Living(c)) continue;
        const int teamIdx = TeamOf(*c);
        if (teamIdx >= 0 && teamIdx < static_cast<int>(teamsData_.size()))
            ++teamsData_[static_cast<size_t>(teamIdx)].aliveCount;
    }
}

void CoreController::OnCharacterDie(Character* killer, Character* killed) {
    // The point is given before the state test, so a late projectile's kill still scores although
    // it can no longer decide the round. A death without a killer scores for nobody.
    if (killer) {
        const int teamIdx = TeamOf(*killer);
        if (teamIdx >= 0 && teamIdx < static_cast<int>(teamsData_.size()))
            ++teamsData_[static_cast<size_t>(teamIdx)].score;
    }
    // A projectile still in flight after the round was decided must not decide it again.
    if (gameStateMachine_.CurrentState() != &GS_STARTED) return;
    if (CheckEnd()) return;
    if (killed && killed == PlayerCharacter()) {
        // The player is down but the team fights on. Setting the flag now means that leaving the
        // round at this point counts as a loss for the next CreatePlayer; a win clears it again.
        lastGameWasLost = true;
        StartRoutine(DeathRoutine());
        return;
    }
    CamController* camera = cam.Get();
    if (killed && camera && camera->followTarget.Get() == killed) ChangeCamTarget(TeamOf(*killed));
}

bool CoreController::CheckEnd() {
    const int playerTeam = PlayerTeamIdx();
    if (Def().charactersCommon.respawn) {
        // With respawn, deaths do not wipe out a team, so the score decides. With winScore 10,
        // scores of 7 and 10 end in GameOver, as team 1 got there; team 0 is the player's.
        for (size_t i = 0; i < teamsData_.size(); ++i) {
            if (teamsData_[i].score >= Def().winScore) {
                if (i == 0)
                    Win();
                else
                    GameOver();
                return true;
            }
        }
        return false;
    }
    // The tallies of the last frame tick may be older than the death being handled.
    UpdateTeams();
    bool othersWipedOut = true;
    for (size_t i = 0; i < teamsData_.size(); ++i) {
        if (static_cast<int>(i) == playerTeam) {
            // Tested inside the loop, while victory waits until the loop ends, so a simultaneous
            // wipe-out is a defeat. Living counts of 1, 0, 2 go on, 1, 0, 0 win, and 0, 0, 0 lose,
            // with the player in team 0.
            if (teamsData_[i].aliveCount == 0) {
                GameOver();
                return true;
            }
        } else if (teamsData_[i].aliveCount > 0) {
            othersWipedOut = false;
        }
    }
    if (othersWipedOut) {
        Win();
        return true;
    }
    return false;
}

Engine::Routine CoreController::DeathRoutine() {
    co_await Engine::WaitForSeconds(Def().deadDelayChangeTarget);
    Character* c = PlayerCharacter();
    // All of this may have changed during the wait: the round can be decided, or the player living
    // again or replaced. Then the camera and time scale are left alone.
    if (gameStateMachine_.CurrentState() == &GS_STARTED && c && c->damageable &&
        c->damageable->CurrentHp() <= 0) {
        ChangeCamTarget(PlayerTeamIdx());
        Engine::Time::SetTimeScale(Def().deadTimeScale);
    }
}

void CoreController::ChangeCamTarget(int teamIdx) {
    CamController* camera = cam.Get();
    if (!camera) return;
    // There is no break, so the last living member in creation order is followed: with slots 1 and
    // 2 alive it is slot 2. If none lives, the camera keeps its target.
    for (const auto& ref : allCharacters_)
        if (Character* c = ref.Get(); Living(c) && TeamOf(*c) == teamIdx) camera->followTarget = c;
}

bool CoreController::PlayerTeamIsDead() const {
    const int playerTeam = PlayerTeamIdx();
    // Without a tally for the player's team, as before the first round, the answer is false:
    // unknown is not dead.
    if (playerTeam < 0 || playerTeam >= static_cast<int>(teamsData_.size())) return false;
    return teamsData_[static_cast<size_t>(playerTeam)].aliveCount == 0;
}

bool CoreController::CanRevive() const { return !reviveDone_ && !PlayerTeamIsDead(); }

void CoreController::Revive() {
    Player* player = currentPlayer_.Get();
    if (!player) throw std::runtime_error("CoreController::Revive: there is no player to revive");
    // DeathRoutine may have moved the camera to a team-mate.
    if (CamController* camera = cam.Get()) camera->followTarget = PlayerCharacter();
    // Cleanup does not reset this flag, so a new round brings no further revive.
    reviveDone_ = true;
    player->Revive();
    onRevive.Invoke();
}

// Goes through currentPlayer_, so once CreatePlayer has stored a new player, the checks above
// refer to the new character.
Character* CoreController::PlayerCharacter() const {
    Player* player = currentPlayer_.Get();
    return player ? player->character.Get() : nullptr;
}

int CoreController::PlayerTeamIdx() const {
    Character* c = PlayerCharacter();
    return c ? TeamOf(*c) : -1;
}
