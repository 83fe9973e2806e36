#pragma once
// The application shell built in code around a round of the teams fixture: a duel arena (the
// player against one computer-controlled fighter, each on a spawn position), a fresh data folder,
// and the application root with its saved data, settings singleton and analytics front laid out
// as the game scene lays them out. A journal records the events of the root and the round in the
// order they are raised.

#include <memory>
#include <string>
#include <vector>

#include "../round/TeamsFixture.h"
#include "game/app/AnalyticsController.h"
#include "game/app/AppController.h"
#include "game/app/AppSettings.h"
#include "game/app/SavedDataController.h"
#include "platform/input/InputSystem.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/LocalSocialService.h"
#include "support/TempDataFolder.h"
#include "toolkit/vibration/VibrationManager.h"

namespace AppTesting {

constexpr const char* kFirstLaunchFile =
    "{\"inventory\":{\"keys\":[],\"values\":[]},\"vibrationEnabled\":true,\"audioEnabled\":true}";

/// The data folder comes first so that it outlives the world and every hook of its teardown; the
/// scene gives it to the world's run.
struct DataFolderFirst {
    Engine::Testing::TempDataFolder data;
};

struct AppScene : DataFolderFirst, RoundTesting::TeamsScene {
    Engine::SceneObject* appObject = nullptr;
    AppController* app = nullptr;
    SavedDataController* saved = nullptr;
    AnalyticsController* analytics = nullptr;
    AppSettings* settings = nullptr;
    std::vector<std::string> journal;

    AppScene() : TeamsScene(2) {
        Engine::DataFolder::Set(data.Path());
        Vantu::Toolkit::VibrationManager::ResetState();
        AddSection("Duel", 2, 1);  // 0 the player, 1 the opponent
        LevelDef more = progression.levels.front();
        more.levelCount = 10;
        progression.levels.push_back(more);
    }
    ~AppScene() { Vantu::Toolkit::VibrationManager::ResetState(); }

    /// The round, then the application root and its companions; their creation hooks run now.
    /// With withSettings false the settings singleton is left out.
    void Build(bool withSettings = true) {
        MakeController();
        appObject = world.Make("App");
        appObject->SetActive(false);
        app = appObject->AddComponent<AppController>();
        saved = appObject->AddComponent<SavedDataController>();
        analytics = appObject->AddComponent<AnalyticsController>();
        app->coreGame = core;
        app->savedDataController = saved;
        analytics->app = app;
        appObject->SetActive(true);
        if (withSettings) {
            Engine::SceneObject* holder = world.Make("AppSettings");
            holder->SetActive(false);
            settings = holder->AddComponent<AppSettings>();
            settings->savedDataController = saved;
            holder->SetActive(true);
        }
        for (const char* name : {"onGameExited", "onCurrenciesChanged", "onLevelChanged", "onLevelCleared",
                                 "onBestScoreChanged"})
            AppEvent(name).AddListener([this, name] { journal.push_back(name); });
        core->onWarmup.AddListener(
            [this] { journal.push_back("warmup " + std::to_string(core->CurrentLevelIdx())); });
        saved->onStoredPlayerDataUpdated.AddListener([this] { journal.push_back("save"); });
    }

    /// Build, then the first frame: the start hooks (the root's Quit warms the saved level up).
    void Launch(bool withSettings = true) {
        Build(withSettings);
        world.Step();
    }

    /// The root's Go, then a frame so the round counts its teams.
    void Play() {
        app->Go();
        world.Step();
    }
    void Win(int64_t score = 0) {
        if (score) core->scoreController->IncScore(score, nullptr, ScoreController::ScoreType::DEFAULT_SCORE);
        Kill(*At(1), *PlayerCharacter());
    }
    void Lose(int64_t score = 0) {
        if (score) core->scoreController->IncScore(score, nullptr, ScoreController::ScoreType::DEFAULT_SCORE);
        Kill(*PlayerCharacter(), *At(1));
    }

    /// One frame in which key went down.
    void PressKey(Engine::KeyCode key) {
        world.runtime().GetService<Engine::InputSystem>().PressKey(key);
        world.Step();
    }

    std::string SavedFile() const { return data.Read(SavedDataController::kDefaultDataPath); }
    Engine::LocalAnalyticsService& Analytics() const {
        return dynamic_cast<Engine::LocalAnalyticsService&>(Engine::AnalyticsService::Current());
    }
    /// The analytics lines written so far, without the build tag.
    std::vector<std::string> ProgressionLines() const {
        std::vector<std::string> lines;
        for (const Engine::AnalyticsEvent& e : Analytics().Events()) {
            if (e.event != "progression") continue;
            std::string line = std::string(Engine::ProgressionStatusName(e.status)) + " " + e.progression;
            if (e.score) line += " " + std::to_string(*e.score);
            lines.push_back(line);
        }
        return lines;
    }

    Engine::Event<>& AppEvent(const std::string& name) {
        if (name == "onGameExited") return app->onGameExited;
        if (name == "onCurrenciesChanged") return app->onCurrenciesChanged;
        if (name == "onLevelChanged") return app->onLevelChanged;
        if (name == "onLevelCleared") return app->onLevelCleared;
        return app->onBestScoreChanged;
    }
};

/// A saved file holding these counts, in this order of first receipt.
inline std::string SavedFileWith(const std::vector<std::pair<int, long long>>& counts, bool vibration = true,
                                 bool audio = true) {
    std::string keys, values;
    for (const auto& [type, count] : counts) {
        if (!keys.empty()) keys += ",", values += ",";
        keys += "{\"type\":" + std::to_string(type) + ",\"id\":\"\"}";
        values += std::to_string(count);
    }
    return "{\"inventory\":{\"keys\":[" + keys + "],\"values\":[" + values +
           "]},\"vibrationEnabled\":" + (vibration ? "true" : "false") +
           ",\"audioEnabled\":" + (audio ? "true" : "false") + "}";
}

/// Stored categories.
constexpr int kCurrency = 0, kBestScore = 10, kLevel = 11;

}  // namespace AppTesting
