#pragma once
// The application shell of the app fixture with a HUD read from tests/game/ui/data/scenes/Coins.json:
// a main camera at the origin looking along +z, a 540 x 960 canvas (one unit a pixel) with the
// coins widget, its counter, the flights' container filling the canvas and the coins' target in
// it, and a best-score panel. The coin template carries a recorder of when each coin is taken
// from its pool and where it is when it goes back; the two sounds use long silent clips, so every
// player made stays under the widget and counts one play.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../app/AppFixture.h"
#include "game/GameTypes.h"
#include "game/ui/UIBestScorePanel.h"
#include "game/ui/UICoins.h"
#include "platform/audio/AudioClip.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/scene/Time.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiFixture.h"
#include "toolkit/pooling/PooledObjectListener.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/ui/UIMoveToTarget.h"

namespace CoinsTesting {

/// tests/game/ui/data, beside the shipped assets' folder.
inline std::filesystem::path CoinsDataFolder() {
    return std::filesystem::path(SKIRMISH_ASSETS_DIR).parent_path() / "tests/game/ui/data";
}

/// On the coin template: notes each hand-out (game time) and each hand-back (game time and the
/// coin's anchored position then).
class CoinRecorder : public Engine::Behaviour, public Vantu::Toolkit::PooledObjectListener {
public:
    struct Note {
        const Engine::SceneObject* coin;
        float time;
        Engine::Vector2 at;
    };
    inline static std::vector<Note> popped;
    inline static std::vector<Note> returned;

    void OnReset() override { popped.push_back({&GetSceneObject(), Engine::Time::GameTime(), {}}); }
    void OnRelease() override {
        returned.push_back({&GetSceneObject(), Engine::Time::GameTime(),
                            GetSceneObject().GetComponent<Engine::RectTransform>()->AnchoredPosition()});
    }
};

inline void EnsureCoinsTestTypes() {
    EnsureGameTypes();
    static const bool registered =
        (Engine::TypeRegistry::Instance().Register<CoinRecorder>("TestCoinRecorder"), true);
    (void)registered;
}

/// Outlives the scene: the database holds the coin template, the clips the players' sounds.
struct CoinsData {
    std::unique_ptr<Engine::AssetDatabase> database;
    std::unique_ptr<Engine::AudioClip> collect = Engine::AudioClip::CreateSilence("Collect", 600, 1, 8000);
    std::unique_ptr<Engine::AudioClip> collectDone =
        Engine::AudioClip::CreateSilence("CollectDone", 600, 1, 8000);
};

struct CoinsScene : CoinsData, AppTesting::AppScene {
    Engine::SceneObject* hud = nullptr;
    UICoins* coins = nullptr;
    UIBestScorePanel* bestScore = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::RectTransform* target = nullptr;
    Engine::Transform* flights = nullptr;

    CoinsScene() {
        EnsureCoinsTestTypes();
        CoinRecorder::popped.clear();
        CoinRecorder::returned.clear();
        world.runtime().GetService<Engine::InputSystem>().SetScreenSize(540, 960);
        database = std::make_unique<Engine::AssetDatabase>(CoinsDataFolder());
    }

    /// The application launched (a level warmed up), then the HUD read and laid out; with setup,
    /// the widget's Setup with the application root, as the HUD calls it.
    void Open(bool setup = true) {
        Launch();
        database->LoadTemplate("templates/Coin.json").AddComponent<CoinRecorder>();
        for (Engine::SceneObject* root : database->LoadScene("scenes/Coins.json", world.runtime())) {
            if (root->GetName() == "HUD") hud = root;
            if (auto* c = root->GetComponent<Engine::Camera>()) camera = c;
        }
        coins = Find("Coins").GetComponent<UICoins>();
        bestScore = Find("BestScore").GetComponent<UIBestScorePanel>();
        target = Find("Flights/CoinTarget").GetComponent<Engine::RectTransform>();
        flights = &Find("Flights").GetTransform();
        coins->collectCoinSFX.clip = collect.get();
        coins->collectCoinDoneSFX.clip = collectDone.get();
        world.Step();
        if (setup) coins->Setup(*app);
    }

    Engine::SceneObject& Find(const std::string& path) const {
        Engine::Transform* t = hud->GetTransform().Find(path);
        if (!t) throw std::runtime_error("no " + path + " in the HUD");
        return t->GetSceneObject();
    }

    /// A world object the camera sees at viewport (x, y), 10 units in front.
    Engine::Transform& Source(float x, float y) {
        Engine::SceneObject* o = world.Make("Loot");
        o->GetTransform().SetPosition(camera->ViewportToWorldPoint({x, y, 10}));
        return o->GetTransform();
    }

    /// Players of a sound made so far (still under the widget: the clips outlast every test).
    int Plays(const std::string& clip) const {
        int n = 0;
        const Engine::Transform& widget = coins->GetTransform();
        for (int i = 0; i < widget.ChildCount(); ++i)
            n += widget.GetChild(i)->GetSceneObject().GetName() == "SFX_" + clip;
        return n;
    }
    int StartSounds() const { return Plays("Collect"); }
    int ArrivalSounds() const { return Plays("CollectDone"); }

    /// The coins' pool (nullptr before the first coin).
    Vantu::Toolkit::Pooling::PoolsManager::Pool* CoinPool() const {
        for (const auto& pool : pools->Pools())
            if (pool->template_ && pool->template_->GetObjectName() == "Coin") return pool.get();
        return nullptr;
    }
    /// Coins out of the pool now.
    int CoinsOut() const {
        int n = 0;
        if (auto* pool = CoinPool())
            for (const auto& coin : pool->usedObjets) n += coin ? 1 : 0;
        return n;
    }
};

}  // namespace CoinsTesting
