#include "game/app/GameSession.h"

#include <stdexcept>
#include <utility>

#include "game/GameTypes.h"
#include "game/app/AppController.h"
#include "game/round/CoreController.h"
#include "platform/core/Random.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/storage/DataFolder.h"

GameSession::DataFolderChange::DataFolderChange(const std::filesystem::path& folder) {
    if (Engine::DataFolder::IsSet()) previous_ = Engine::DataFolder::Get();
    Engine::DataFolder::Set(folder);
}

GameSession::DataFolderChange::~DataFolderChange() { Engine::DataFolder::Set(previous_); }

GameSession::GameSession(GameSessionSettings settings) : settings_(std::move(settings)) {
    EnsureGameTypes();
    runtime_ = std::make_unique<Engine::Runtime>();
    UseDataFolder();
    if (settings_.device) device_.emplace(*settings_.device);
    UseClock();
    if (settings_.assets.empty()) {
        assets_ = &Engine::AssetDatabase::Default();
    } else {
        ownAssets_ = std::make_unique<Engine::AssetDatabase>(settings_.assets);
        assets_ = ownAssets_.get();
    }
}

GameSession::~GameSession() {
    Quit();
    // Before the settings go back: the scene's teardown may still save or read the clock.
    runtime_.reset();
}

void GameSession::UseDataFolder() {
    if (!settings_.dataFolder.empty()) {
        dataFolder_.emplace(settings_.dataFolder);
    } else if (!settings_.throwAwayTag.empty() && !Engine::DataFolder::IsSet()) {
        throwAway_.emplace(settings_.throwAwayTag);
        dataFolder_.emplace(throwAway_->Path());
    }
}

void GameSession::UseClock() {
    if (!settings_.seed) return;
    const int64_t seed = *settings_.seed;
    if (settings_.tickCount == GameSessionSettings::TickCount::FollowsFrames)
        clock_.emplace([this, seed] { return seed + static_cast<int64_t>(steppedReal_ * 1000.0); });
    else
        clock_.emplace([seed] { return seed; });
    if (settings_.seedsRandom) Engine::Random::InitState(static_cast<uint32_t>(*settings_.seed));
}

void GameSession::Load() {
    if (loaded_) throw std::logic_error("GameSession: the scene is loaded already");
    roots_ = assets_->LoadScene(kScene, *runtime_);
    loaded_ = true;
    for (Engine::SceneObject* root : roots_) {
        if (!core_) core_ = root->GetComponentInChildren<CoreController>(true);
        if (!app_) app_ = root->GetComponentInChildren<AppController>(true);
    }
    if (!core_) throw std::runtime_error(std::string(kScene) + ": no CoreController in the scene");
}

void GameSession::Quit() {
    if (!loaded_ || quit_) return;
    quit_ = true;
    runtime_->NotifyQuit();
}

Engine::InputSystem& GameSession::Input() { return runtime_->GetService<Engine::InputSystem>(); }

std::filesystem::path GameSession::DataFolder() const { return Engine::DataFolder::Get(); }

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
    steppedReal_ += realDelta;
}
