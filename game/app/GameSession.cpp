/*
 * Runs the game scene without a display of its own, from set-up to teardown. The constructor
 * registers the types, makes the runtime and sets up its services; Load then brings in the scene
 * and finds its controllers, and Frame steps it. Core and SetupFailure need a successful Load, as
 * both dereference the controller it finds.
 */
#include "game/app/GameSession.h"

#include <stdexcept>
#include <utility>

#include "game/GameTypes.h"
#include "game/app/AppController.h"
#include "game/round/CoreController.h"
#include "game/ui/UIRootController.h"
#include "platform/core/Random.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Clock.h"
#include "platform/scene/Runtime.h"
#include "platform/storage/DataFolder.h"

GameSession::GameSession(GameSessionSettings settings) : settings_(std::move(settings)) {
    EnsureGameTypes();
    runtime_ = std::make_unique<Engine::Runtime>();
    UseDataFolder();
    if (settings_.device) device_.emplace(*settings_.device);
    if (settings_.language) language_.emplace(*settings_.language);
    UseClock();
    // One database for the scene and for game code that names asset files through the default.
    if (!settings_.assets.empty()) Engine::AssetDatabase::SetDefaultRoot(settings_.assets);
    // Taken after the root is set, so this is the database that game code gets too.
    assets_ = &Engine::AssetDatabase::Default();
}

GameSession::~GameSession() {
    Quit();
    // Before the throw-away folder goes: the scene's teardown may still save.
    runtime_.reset();
}

void GameSession::UseDataFolder() {
    // An explicit folder wins over the tag; with neither, the folder already in use is kept.
    if (!settings_.dataFolder.empty()) {
        Engine::DataFolder::Set(settings_.dataFolder);
    } else if (!settings_.throwAwayTag.empty()) {
        throwAway_.emplace(settings_.throwAwayTag);
        Engine::DataFolder::Set(throwAway_->Path());
    }
    dataFolderInUse_ = Engine::DataFolder::Get();
}

void GameSession::UseClock() {
    if (!settings_.seed) return;
    const int64_t seed = *settings_.seed;
    // With seed 7 and 1.5 seconds stepped, the tick count reads 1507. The lambda reads this
    // session's steppedReal_, so the session must outlive the clock source.
    if (settings_.tickCount == GameSessionSettings::TickCount::FollowsFrames)
        Engine::Clock::SetSource([this, seed] { return seed + static_cast<int64_t>(steppedReal_ * 1000.0); });
    else
        Engine::Clock::SetSource([seed] { return seed; });
    if (settings_.seedsRandom) Engine::Random::InitState(static_cast<uint32_t>(*settings_.seed));
}

void GameSession::Load() {
    if (loaded_) throw std::logic_error("GameSession: the scene is loaded already");
    roots_ = assets_->LoadScene(kScene, *runtime_);
    loaded_ = true;
    for (Engine::SceneObject* root : roots_) {
        // The first match in root order is kept; later roots do not replace it.
        if (!core_) core_ = root->GetComponentInChildren<CoreController>(true);
        if (!app_) app_ = root->GetComponentInChildren<AppController>(true);
    }
    if (!core_) throw std::runtime_error(std::string(kScene) + ": no CoreController in the scene");
}

void GameSession::Quit() {
    if (!loaded_ || quit_) return;
    // Set before the notice goes out, so a Quit called while it is being handled does not send a
    // second one.
    quit_ = true;
    runtime_->NotifyQuit();
}

Engine::InputSystem& GameSession::Input() { return runtime_->GetService<Engine::InputSystem>(); }

AppController& GameSession::RequireApp() {
    if (!app_) throw std::runtime_error(std::string(kScene) + ": no AppController in the scene");
    return *app_;
}

std::string GameSession::SetupFailure() const {
    if (!core_->SetupError().empty()) return core_->SetupError();  // names the definitions at fault
    const std::string own = app_ ? app_->SetupError() : std::string();
    // The application root's own settings are in the scene file.
    return own.empty() ? own : std::string(kScene) + ": " + own;
}

void GameSession::Frame(double realDelta) {
    runtime_->Frame(realDelta);
    // Added after the step, so during a frame a clock that follows frames shows the time before
    // it; the first frame reads the bare seed.
    steppedReal_ += realDelta;
}
