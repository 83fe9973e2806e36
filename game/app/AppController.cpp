/*
 * Ties the round controller to the saved record. Awake subscribes to the round's events and Start
 * warms up the first round through Quit, which is also the path behind Restart, ResetData and
 * DebugNextLevel. Wins, losses and currency payments come back through the On... listeners, which
 * change the inventory and save it. Changes follow one order: update the record, save it, then
 * raise the event, so that a listener asking the getters reads the new value.
 */
#include "game/app/AppController.h"

#include "game/app/SavedDataTUType.h"
#include "platform/data/RequiredSetting.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Application.h"
#include "platform/scene/Runtime.h"
#include "platform/storage/PreferencesStore.h"

namespace {

constexpr int kTargetFrameRate = 60;
constexpr int64_t kDebugRichAmount = 100000;

}  // namespace

void AppController::Methods(Engine::MethodList<AppController>& m) {
    // These strings are the names that data binds to, so renaming one breaks the buttons that use
    // it even though the code still builds.
    m("Quit", &AppController::Quit);
    m("Restart", &AppController::Restart);
    m("Go", &AppController::Go);
    m("ResetData", &AppController::ResetData);
    m("DebugNextLevel", &AppController::DebugNextLevel);
    m("DebugRich", &AppController::DebugRich);
    m("DebugPoor", &AppController::DebugPoor);
    m("WinCurrencies", &AppController::WinCurrencies);
}

CoreController& AppController::Core() { return Engine::RequireSetting(*this, "coreGame", coreGame); }

SavedDataController& AppController::Store() {
    return Engine::RequireSetting(*this, "savedDataController", savedDataController);
}

SavedData& AppController::Saved() { return Store().SavedData(); }

void AppController::Awake() {
    Engine::Application::SetTargetFrameRate(kTargetFrameRate);
    // Queries between steps then see the world as the last step left it instead of first pushing
    // every transform moved since: cheaper, and one answer for every query of a tick.
    if (Engine::Runtime* rt = Engine::Runtime::Current())
        rt->GetService<Engine::PhysicsWorld>().SetAutoSyncTransforms(false);

    // Owned by this component: a round that outlives it drops them.
    CoreController& core = Core();
    // Subscribing here puts the listeners in place before Start warms up the first round.
    core.onGameStarted.AddListener(this, &AppController::OnGameStarted);
    core.onGameOver.AddListener(this, &AppController::OnGameOver);
    // A win goes to OnGameEnded and a loss to OnGameOver; only the win moves the level on.
    core.onGameWon.AddListener(this, &AppController::OnGameEnded);
    core.CurrenciesController().onWinCurrencies.Add(this, &AppController::OnWinCurrency);
}

void AppController::Update() {
    const bool editor = Engine::Application::IsEditor();
    // The key only sets the flag, so a restart asked for by key and one asked for by setting the
    // field take the same path below.
    if (editor && Engine::Input::GetKeyDown(Engine::KeyCode::R)) needRestart = true;
    if (needRestart) {
        Restart();
        needRestart = false;
    }
    if (editor && Engine::Input::GetKeyDown(Engine::KeyCode::Q)) Quit();
    if (editor && Engine::Input::GetKeyDown(Engine::KeyCode::U)) DebugNextLevel();
}

void AppController::Quit() {
    onGameExited.Invoke();
    // Declared outside the try so that Warmup can run after it: only a failure to reach the
    // controller or the saved level is recorded in setupError_.
    CoreController* core = nullptr;
    int64_t level = 0;
    try {
        core = &Core();
        level = GetPlayerLevel();
    } catch (const std::exception& e) {
        setupError_ = e.what();
        // Rethrown so that the caller's step still fails; the stored text lets SetupError give the
        // reason later.
        throw;
    }
    // Both lookups worked, so a message left by an earlier failed Quit no longer applies.
    setupError_.clear();
    core->Warmup(level);
}

std::string AppController::SetupError() const {
    if (!setupError_.empty()) return setupError_;
    // Reads the reference directly instead of through Core(), which would throw when coreGame is
    // not set.
    const CoreController* core = coreGame.Get();
    return core ? core->SetupError() : std::string();
}

void AppController::Restart() {
    Quit();
    Core().Go();
}

void AppController::Go() { Core().Go(); }

int64_t AppController::GetPlayerLevel() { return Saved().inventory.GetCount(SavedDataTUType::LEVEL_IDX); }

int64_t AppController::GetBestScore() {
    return Saved().inventory.GetCount(SavedDataTUType::BEST_SCORE_DEFAULT);
}

int64_t AppController::GetCurrencies() { return Saved().inventory.GetCount(SavedDataTUType::CURRENCY); }

void AppController::WinCurrencies(int count) {
    Saved().inventory.AddReward(SavedDataTUType::CURRENCY, static_cast<int64_t>(count));
    Store().SaveData();
    onCurrenciesChanged.Invoke();
}

void AppController::RegisterBestScore() {
    CoreController& core = Core();
    const int64_t roundScore = Engine::RequireSetting(core, "scoreController", core.scoreController).Score();
    if (roundScore <= GetBestScore()) return;  // an equal score is not a new best
    // SetCount replaces the old best where AddReward would add to it: with 120 saved, a round of
    // 150 stores 150, and another of 150 changes nothing.
    Saved().inventory.SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, roundScore);
    Store().SaveData();
    onBestScoreChanged.Invoke();
}

void AppController::ResetData() {
    Engine::PreferencesStore::Current().DeleteAll();
    Store().ResetData();
    onCurrenciesChanged.Invoke();
    onLevelChanged.Invoke();
    // Comes last because the warm-up reads the level index, which must already be the reset one.
    Quit();
}

void AppController::AdvanceLevel() {
    // The last index is replayed rather than leaving the range a saved file may hold.
    if (GetPlayerLevel() < SavedData::kMaxLevelIdx)
        Saved().inventory.AddReward(SavedDataTUType::LEVEL_IDX, 1);
}

void AppController::DebugNextLevel() {
    AdvanceLevel();
    Store().SaveData();
    onLevelChanged.Invoke();
    Quit();
}

void AppController::DebugRich() {
    Saved().inventory.AddReward(SavedDataTUType::CURRENCY, kDebugRichAmount);
    Store().SaveData();
    onCurrenciesChanged.Invoke();
}

void AppController::DebugPoor() {
    Saved().inventory.SetCount(SavedDataTUType::CURRENCY, 0);
    Store().SaveData();
    onCurrenciesChanged.Invoke();
}

void AppController::OnGameStarted() {}

void AppController::OnGameEnded() {
    AdvanceLevel();  // the next warm-up uses the next level
    RegisterBestScore();
    // Needed even after RegisterBestScore, which saves only on a new best; without it a win with a
    // lower score would lose the level step.
    Store().SaveData();
    onLevelCleared.Invoke();
}

void AppController::OnGameOver() { RegisterBestScore(); }

void AppController::OnWinCurrency(int count, Engine::Transform*) { WinCurrencies(count); }
