#include "game/round/CoreController.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Time.h"
#include "toolkit/pooling/PoolsManager.h"

using Vantu::Toolkit::Pooling::PoolsManager;
using Vantu::Toolkit::Random::SubtractiveRandom;

// Both generators start from the system's tick count, as on a device.
CoreController::CoreController() : random(), gameRandom() {}

CoreDef& CoreController::Def() {
    if (CoreDef* d = def.Get()) return *d;
    throw std::runtime_error("CoreController '" + GetObjectName() + "': no def is set");
}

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
    currentSeed = random.Next();
    const auto& templates = Def().charactersCommon.charactersTemplates;
    if (templates.empty())
        throw std::out_of_range("CoreController: the charactersTemplates list of the CoreDef is empty");
    currentPlayerTemplate = templates.front();
}

void CoreController::Warmup(int64_t levelIdx) {
    const ProgressionDef* progression = Def().GetProgression();
    if (!progression) throw std::runtime_error("CoreController: the CoreDef has no progression");
    int seed;
    if (levelIdx == currentLevelIdx) {
        // A retry (or the first warm-up at index 0): the previous sections to avoid are kept.
        if (progression->replaySameLevelsAfterGameOver) {
            seed = currentSeed;
        } else {
            seed = random.Next();
            currentSeed = seed;
        }
    } else {
        hasPreviousSectionsToRemove =
            progression->removePreviousSectionsForNextGame && !currentLevelTemplates.empty();
        previousSectionsToRemove = hasPreviousSectionsToRemove ? currentLevelTemplates : SectionList{};
        seed = random.Next();
        currentSeed = seed;
    }
    random = SubtractiveRandom(seed);
    gameRandom = SubtractiveRandom();
    currentLevelIdx = levelIdx;
    gameStateMachine.SetState(&GS_WARMUP);
}

void CoreController::EnterWarmup() {
    Cleanup();
    GenerateLevel();
    CreateCurrentSection();
    CreateTeams();
    Engine::Time::SetTimeScale(1.0f);
    onWarmup.Invoke();
}

void CoreController::Cleanup() {
    StopAllRoutines();
    allCharacters.clear();
    if (ScoreController* score = scoreController.Get()) score->Reset();
    currenciesController.Reset();
    if (Engine::Transform* container = dynamicCont.Get()) {
        PoolsManager::ReleaseAllPooledChildren(*container);
        std::vector<Engine::Ref<Engine::SceneObject>> children;
        for (Engine::Transform* child : container->Children())
            children.emplace_back(&child->GetSceneObject());
        for (const auto& child : children)
            if (Engine::SceneObject* c = child.Get()) PoolsManager::ReleaseObject(*c);
    }
}

void CoreController::GenerateLevel() {
    currentLevelTemplates = LevelGenerator::GenerateLevel(Def(), currentLevelIdx, random, &debugForcedLevel,
                                                          PreviousSectionsToRemove());
    debugForcedLevel.clear();
    currentSectionIndex = 0;
}

void CoreController::CreateCurrentSection() {
    if (currentSectionIndex < 0 || currentSectionIndex >= static_cast<int>(currentLevelTemplates.size()))
        throw std::out_of_range("CoreController: no section at index " + std::to_string(currentSectionIndex) +
                                " of a level of " + std::to_string(currentLevelTemplates.size()));
    Section* template_ = currentLevelTemplates[static_cast<size_t>(currentSectionIndex)].Get();
    if (!template_) throw std::runtime_error("CoreController: a section template of the level is missing");
    currentSection = CreateSection(*template_);
}

Section* CoreController::CreateSection(Section& template_) {
    Section* section = Engine::Instantiate(template_, dynamicCont.Get());
    section->Setup(GetCoreDef());
    section->GetTransform().SetPosition(Engine::Vector3::Zero());
    return section;
}

void CoreController::Go() {
    onGameStarted.Invoke();
    gameStateMachine.SetState(&GS_STARTED);
}

IInputsListener* CoreController::GameGetInputsListener() {
    // The player's component receives touches once the character side makes the player.
    return nullptr;
}

IInputsListener* CoreController::GetCurrentInputsListener() {
    GameStateType* state = gameStateMachine.CurrentState();
    if (state && state->getInputsListenerFunc) return state->getInputsListenerFunc();
    return nullptr;
}

void CoreController::EndSection() {
    gameStateMachine.SetState(&GS_SECTION_ENDING);
    onSectionCompleted.Invoke();
}

void CoreController::UpdateSectionEnding() {
    if (gameStateMachine.GetCurrentStateDuration() > Def().sectionEndingDuration) NextSection();
}

void CoreController::NextSection() { gameStateMachine.SetState(&GS_SECTION_TRANSTION); }

void CoreController::EnterSectionTransition() {
    ++currentSectionIndex;
    onSectionChanged.Invoke();
    if (currentSectionIndex >= static_cast<int>(currentLevelTemplates.size())) {
        Win();
        return;
    }
    if (Section* s = currentSection.Get()) Engine::Destroy(&s->GetSceneObject());
    CreateCurrentSection();
}

void CoreController::UpdateSectionTransition() {
    if (gameStateMachine.GetCurrentStateDuration() > Def().sectionTransitionDuration)
        gameStateMachine.SetState(&GS_STARTED);
}

void CoreController::End() {
    // Every living character of the round stops and celebrates; none exist until the
    // character side is built.
}

void CoreController::Win() {
    gameStateMachine.SetState(&GS_WON);
    // The player's character celebrates too, alive or not, once characters exist.
}

void CoreController::EnterWon() {
    End();
    Engine::Log::Info("VICTORY");
    onGameWon.Invoke();
    Engine::Time::SetTimeScale(1.0f);
    lastGameWasLost = false;
}

void CoreController::GameOver() { gameStateMachine.SetState(&GS_GAME_OVER); }

void CoreController::EnterGameOver() {
    End();
    Engine::Log::Info("GAME OVER");
    onGameOver.Invoke();
    Engine::Time::SetTimeScale(1.0f);
    lastGameWasLost = true;
}

void CoreController::CreateTeams() {
    // Characters of every team are created here once the character side is built.
}

void CoreController::EnterGame() {
    // With no characters yet every team record starts empty.
    teamsData.clear();
    const Section* section = currentSection.Get();
    if (section) teamsData.resize(static_cast<size_t>(std::max(section->maxTeamCount, 0)));
}

void CoreController::GameUpdate() {
    // Alive counts are recounted here each frame once characters exist.
}
