#pragma once
// GameSession: the game scene run headless, as play, sim and levels run it, the benchmarks
// measure it and the scenario tests play it. It owns the runtime, sets up what a run reads
// (data folder, device, clock, random draw, assets) and loads scenes/Game.json on Load.
//
// The runtime is made first and the run's services are set up on it (they belong to the run, so
// two sessions never share a data folder, preferences or a clock); the device kind, still the
// process's, is put back once the runtime is gone (so is the device's language), which may still save on its
// way out.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/app/ThrowAwayFolder.h"
#include "platform/android/DeviceKind.h"
#include "platform/services/SystemLanguage.h"

namespace Engine {
class AssetDatabase;
class InputSystem;
class Runtime;
class SceneObject;
}  // namespace Engine

class AppController;
class CoreController;

struct GameSessionSettings {
    /// How the millisecond tick count reads when a seed is given.
    enum class TickCount {
        Fixed,          ///< always the seed: every generator seeded from the clock starts from it
        FollowsFrames,  ///< the seed plus the real time stepped through Frame, in milliseconds
    };

    /// The editor data folder, also the run's default asset database (what game code reads
    /// through AssetDatabase::Default()); empty: the built-in folder.
    std::filesystem::path assets;
    /// The data folder of the run; empty: a throw-away one (below), else the desktop's default.
    std::filesystem::path dataFolder;
    /// When set and no data folder is given: a fresh folder for the run, named
    /// skirmish-<tag>-XXXXXX and removed afterwards, so a tool never touches a player's progress.
    std::string throwAwayTag;
    /// When given, the tick count follows `tickCount` from it (else the system clock runs).
    std::optional<int> seed;
    TickCount tickCount = TickCount::Fixed;
    /// With a seed: the engine's global random draw starts from it too.
    bool seedsRandom = true;
    /// The device the game believes it runs on; empty: the one in use.
    std::optional<Engine::DeviceKind> device;
    /// The device's language (what the localization picks its locale from); empty: the one in
    /// use (the environment's on the desktop).
    std::optional<Engine::SystemLanguage> language;
};

class GameSession {
public:
    static constexpr const char* kScene = "scenes/Game.json";

    /// Makes the runtime, then sets the run's services up; nothing is loaded yet, so a caller may
    /// first check what the run needs (a display, a writable folder).
    explicit GameSession(GameSessionSettings settings = {});
    /// The quit notice (unless Quit ran), the scene torn down with the run's services, then the
    /// device kind put back and a throw-away folder removed.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Loads the game scene and finds its round controller and application root. Throws the
    /// loader's DataError, or std::runtime_error naming the scene when it has no CoreController.
    void Load();
    /// Sends the application's quit notice once (the destructor sends it otherwise).
    void Quit();

    Engine::Runtime& Runtime() { return *runtime_; }
    Engine::AssetDatabase& Assets() { return *assets_; }
    /// The runtime's input service, made on first use.
    Engine::InputSystem& Input();
    /// The folder the run keeps its saved data in.
    const std::filesystem::path& DataFolder() const { return dataFolderInUse_; }
    /// The scene's root objects, in file order (after Load).
    const std::vector<Engine::SceneObject*>& Roots() const { return roots_; }
    /// The round controller (after Load).
    CoreController& Core() { return *core_; }
    /// The application root, or nullptr when the scene has none.
    AppController* App() { return app_; }
    /// The application root; throws std::runtime_error naming the scene when it has none.
    AppController& RequireApp();
    /// Why the round could not be set up once the start hooks ran, naming the file at fault (a
    /// broken set-up only fails its step, which the runtime logs); empty when the round is ready.
    std::string SetupFailure() const;

    /// One frame of realDelta seconds.
    void Frame(double realDelta);
    /// n frames of realDelta seconds each.
    void Frames(int n, double realDelta) {
        for (int i = 0; i < n; ++i) Frame(realDelta);
    }
    /// The real time stepped through Frame so far, in seconds.
    double SteppedRealTime() const { return steppedReal_; }

private:
    void UseDataFolder();
    void UseClock();

    GameSessionSettings settings_;
    std::unique_ptr<Engine::Runtime> runtime_;
    // Set up after the runtime; outlive it (see the destructor).
    std::optional<ThrowAwayFolder> throwAway_;
    std::optional<Engine::ScopedDeviceKind> device_;
    std::optional<Engine::ScopedSystemLanguage> language_;
    Engine::AssetDatabase* assets_ = nullptr;  // the run's default database
    std::filesystem::path dataFolderInUse_;

    std::vector<Engine::SceneObject*> roots_;
    CoreController* core_ = nullptr;
    AppController* app_ = nullptr;
    double steppedReal_ = 0;
    bool loaded_ = false;
    bool quit_ = false;
};
