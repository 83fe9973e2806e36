#pragma once
// UICoreGame: the screen shown while a round runs. It shows the level number, the round's score,
// the section progress and the teams' standing (rebuilt each frame tick), pops a number over a
// character at each hit and heal and a kill notice at each kill of the player's, and runs the
// revive offer when the player's character dies.
//
// The revive offer: the game runs at a time scale of 0.0001 while respawnCont is up and its gauge
// drains over gaugeDuration seconds of real time. Revive asks the facade for a rewarded video; a
// watched one revives the player through the round controller, anything else (and the countdown
// running out, and NoThanks) closes the offer: deathCont shows while the player's team still
// fights and the time scale goes back to 1 unless a video is still out, whose answer restores it.
// The offer is skipped (the decline path at once) when the round allows no revive, no team-mate
// lives or no rewarded video is available.

#include <cstdint>
#include <string>
#include <vector>

#include "game/round/ScoreController.h"
#include "game/ui/UILevelSectionsProgression.h"
#include "game/ui/UIMenu.h"
#include "platform/animation/Animator.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/ui/TextWrapper.h"
#include "toolkit/ui/UIAlignToWorldPosition.h"
#include "toolkit/ui/UIIncrementableCounter.h"
#include "toolkit/ui/UIIncrementableGauge.h"

class Character;
class CoreController;
class Damageable;

namespace Engine {
template <class T>
class MethodList;
}

class UICoreGame : public UIMenu {
public:
    /// The time scale while the revive offer is open: near 0, not 0, so the round still steps.
    static constexpr float kReviveTimeScale = 0.0001f;

    // Settings
    /// Level number (saved level index + 1).
    Engine::Ref<Vantu::Toolkit::UI::UIIncrementableCounter> level;
    /// The round's score.
    Engine::Ref<Vantu::Toolkit::UI::UIIncrementableCounter> score;
    Engine::Ref<UILevelSectionsProgression> sectionsProgression;
    /// Copied under poppingCont at each hit, and at each heal.
    Engine::Ref<Vantu::Toolkit::UIAlignToWorldPosition> poppingHitTemplate;
    Engine::Ref<Vantu::Toolkit::UIAlignToWorldPosition> poppingHealTemplate;
    /// Copied under poppingCont at each kill of the player's.
    Engine::Ref<Engine::SceneObject> poppingKillTemplate;
    /// Holds every pop-up.
    Engine::Ref<Engine::RectTransform> poppingCont;
    /// The teams' standing.
    Engine::Ref<TextWrapper> teamsStatus;
    /// Gets "Update" at each death.
    Engine::Ref<Engine::Animator> teamsStatusAnim;
    /// The revive offer panel.
    Engine::Ref<Engine::SceneObject> respawnCont;
    /// Shown while the player is dead and the player's team still fights.
    Engine::Ref<Engine::SceneObject> deathCont;
    /// The offer's countdown.
    Engine::Ref<Vantu::Toolkit::UI::UIIncrementableGauge> respawnGauge;

    template <class V>
    static void Fields(V& v) {
        UIMenu::Fields(v);
        v("level", &UICoreGame::level);
        v("score", &UICoreGame::score);
        v("sectionsProgression", &UICoreGame::sectionsProgression);
        v("poppingHitTemplate", &UICoreGame::poppingHitTemplate);
        v("poppingHealTemplate", &UICoreGame::poppingHealTemplate);
        v("poppingKillTemplate", &UICoreGame::poppingKillTemplate);
        v("poppingCont", &UICoreGame::poppingCont);
        v("teamsStatus", &UICoreGame::teamsStatus);
        v("teamsStatusAnim", &UICoreGame::teamsStatusAnim);
        v("respawnCont", &UICoreGame::respawnCont);
        v("deathCont", &UICoreGame::deathCont);
        v("respawnGauge", &UICoreGame::respawnGauge);
    }
    /// The menu calls, and the offer's and the screen's controls: Revive, NoThanks, Quit.
    static void Methods(Engine::MethodList<UICoreGame>& m);

    // Runtime
    /// Real time at which the offer opened.
    float showTime = 0.0f;
    /// Seconds of real time the offer lasts.
    float gaugeDuration = 0.0f;
    /// A rewarded video asked for by the offer is out.
    bool isShowingRewardedVideo = false;

    /// Follows the round's score and sets the section progress up; both panels off. Throws
    /// std::runtime_error when the application root has no round controller or the round no score
    /// controller.
    void OnSetup() override;
    /// The menu's show, then: pop-ups cleared, level and score counters set, section markers
    /// rebuilt, every character's hits, heals and death followed, both panels off, the player's
    /// character's death followed.
    void Show() override;
    /// Destroys every pop-up.
    void Clear();

    void OnScore(int s, Engine::Transform* obj, ScoreController::ScoreType type);
    void OnCharacterHit(Character* c, Engine::SceneObject* from, int damages);
    void OnHeal(Character* c, int hp);
    /// A copy of template_ under poppingCont over worldPosition, showing hpDelta ("+7", "-7", "0")
    /// on its first rich text when it has one.
    void PopHp(const Vantu::Toolkit::UIAlignToWorldPosition& template_, int hpDelta,
               Engine::Vector3 worldPosition);
    void OnCharacterDestroyed(Character* killer);
    /// A copy of poppingKillTemplate under poppingCont.
    void PopKill();
    void OnPlayerDie(Character* obj);

    /// Opens the revive offer, or runs the decline path at once when no revive can be had.
    void ShowRespawn();
    /// Accepts the offer: asks the facade for a rewarded video.
    void Revive();
    /// Declines (or closes) the offer.
    void NoThanks();
    /// Leaves the round for the main menu.
    void Quit();

    /// The standing text for the round's teams now. Throws std::out_of_range naming a team that
    /// has no entry in the definition's teams.
    [[nodiscard]] std::string TeamsStatusText() const;

protected:
    void Update() override;

private:
    /// One character's health followed by this screen.
    struct Followed {
        Engine::Ref<Damageable> damageable;
        Engine::ListenerId hit, heal, destroy;
    };

    CoreController& Core() const;
    /// TeamsStatusText into text, reusing its storage.
    void WriteTeamsStatus(std::string& text) const;
    /// The player's team has a living member now: the round's last count and the hit points of
    /// this moment (a death being raised is not counted yet).
    [[nodiscard]] bool PlayerTeamAlive() const;
    /// Drops what the previous show followed: a show after a revive follows each character once
    /// again, where adding more listeners would pop every number and kill notice twice.
    void Unfollow();
    void OnRewardedVideoResult(bool rewarded);

    std::vector<Followed> followed_;
    std::string statusBuffer_;    // the standing built this tick
    bool statusWritten_ = false;  // the standing has been written to teamsStatus once
};
