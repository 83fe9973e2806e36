/*
 * Turns the events of a running round into screen content and handles the player's death. OnSetup
 * attaches the score listener once, while Show runs per round and replaces the health listeners
 * recorded in followed_. Hits, heals and kills end as copies under poppingCont. The player's death
 * goes through OnPlayerDie to ShowRespawn, which opens the revive offer or declines it; from there
 * Update counts down, and Revive or NoThanks ends it. These steps share respawnCont's active
 * state, showTime, gaugeDuration and isShowingRewardedVideo. appController must be set before
 * OnSetup, since Core() reaches the round through it.
 */
#include "game/ui/UICoreGame.h"

#include "bridge/MetaSorbo.h"
#include "game/app/AppController.h"
#include "game/characters/Character.h"
#include "game/characters/Damageable.h"
#include "game/characters/TeamHandler.h"
#include "game/round/CoreController.h"
#include "platform/core/Log.h"
#include "platform/data/Instantiate.h"
#include "platform/data/RequiredSetting.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Time.h"
#include "platform/ui/RichText.h"
#include "toolkit/ui/UIUtils.h"

void UICoreGame::Methods(Engine::MethodList<UICoreGame>& m) {
    // The menu's calls go on the same list, so controls can bind them on this screen too.
    UIMenu::Methods(m);
    m("Revive", &UICoreGame::Revive);
    m("NoThanks", &UICoreGame::NoThanks);
    m("Quit", &UICoreGame::Quit);
}

// Looks the round controller up afresh at each call and throws when the root or its coreGame is
// not set.
CoreController& UICoreGame::Core() const {
    AppController& app = Engine::RequireSetting(*this, "appController (Setup)", appController);
    return Engine::RequireSetting(app, "coreGame", app.coreGame);
}

// The score listener is added here and not in Show, so showing the screen again does not add a
// second one. Core() comes first and throws without an application root, which is why
// appController can be dereferenced below.
void UICoreGame::OnSetup() {
    CoreController& core = Core();
    Engine::RequireSetting(core, "scoreController", core.scoreController)
        .onScore.AddListener(this, &UICoreGame::OnScore);
    if (UILevelSectionsProgression* progress = sectionsProgression.Get()) progress->Setup(*appController);
    if (Engine::SceneObject* o = deathCont.Get()) o->SetActive(false);
    if (Engine::SceneObject* o = respawnCont.Get()) o->SetActive(false);
}

void UICoreGame::Show() {
    UIMenu::Show();
    Clear();
    CoreController& core = Core();
    // The saved index counts from 0: index 0 is shown as level 1.
    if (auto* counter = level.Get()) counter->SetTargetValue(appController->GetPlayerLevel() + 1);
    if (auto* counter = score.Get()) counter->Init(0);
    if (UILevelSectionsProgression* progress = sectionsProgression.Get()) progress->InitSections();

    Unfollow();
    for (const Engine::Ref<Character>& ref : core.AllCharacters()) {
        Character* c = ref.Get();
        Damageable* health = c ? c->damageable.Get() : nullptr;
        if (!health) continue;
        // The listeners capture a Ref, not the raw pointer: a character gone by the time of the
        // event comes out as null, which OnCharacterHit and OnHeal test for.
        Engine::Ref<Character> who = c;
        Followed f;
        f.damageable = health;
        // The ids are kept because Unfollow needs them to remove exactly these listeners.
        f.hit =
            health->onHit.Add(this, [who](UICoreGame& self, Engine::SceneObject* from, Character*,
                                          int damages) { self.OnCharacterHit(who.Get(), from, damages); });
        f.heal = health->onHeal.Add(this, [who](UICoreGame& self, int hp) { self.OnHeal(who.Get(), hp); });
        f.destroy = health->onDestroy.Add(this, &UICoreGame::OnCharacterDestroyed);
        followed_.push_back(f);
    }

    if (Engine::SceneObject* o = deathCont.Get()) o->SetActive(false);
    if (Engine::SceneObject* o = respawnCont.Get()) o->SetActive(false);

    // When the player's character is also in AllCharacters, its health has two entries in
    // followed_: one from the loop for pop-ups and kills, and this one for the revive offer. Here
    // hit and heal stay unset, hence the IsValid tests in Unfollow.
    if (Character* player = core.PlayerCharacter())
        if (Damageable* health = player->damageable.Get()) {
            // Kept with the others so that the next show replaces it too.
            Followed f;
            f.damageable = health;
            f.destroy = health->onDestroy.Add(this, &UICoreGame::OnPlayerDie);
            followed_.push_back(f);
        }
}

// Removes by id, so listeners that others put on the same events stay. Emptying the list at the
// end lets Show fill it from scratch.
void UICoreGame::Unfollow() {
    for (const Followed& f : followed_) {
        Damageable* health = f.damageable.Get();
        if (!health) continue;  // its round was cleaned up
        if (f.hit.IsValid()) health->onHit.Remove(f.hit);
        if (f.heal.IsValid()) health->onHeal.Remove(f.heal);
        if (f.destroy.IsValid()) health->onDestroy.Remove(f.destroy);
    }
    followed_.clear();
}

void UICoreGame::Clear() {
    Engine::RectTransform* cont = poppingCont.Get();
    if (!cont) return;
    Vantu::Toolkit::UIUtils::ClearChildren(cont->GetTransform());
}

// The event's own arguments are ignored: the counter heads for the controller's total, so it
// cannot drift from it by adding up single gains.
void UICoreGame::OnScore(int, Engine::Transform*, ScoreController::ScoreType) {
    if (auto* counter = score.Get()) counter->SetTargetValue(Core().scoreController.Require()->Score());
}

// A screen laid out without one of its pop-ups simply shows none: these run inside the round's
// hits and deaths, which must go on.
void UICoreGame::OnCharacterHit(Character* c, Engine::SceneObject*, int damages) {
    // Damage arrives as a positive amount and is negated for display: 7 damage is passed on as -7.
    if (const auto* template_ = poppingHitTemplate.Get(); c && template_)
        PopHp(*template_, -damages, c->GetTransform().Position());
}

void UICoreGame::OnHeal(Character* c, int hp) {
    if (const auto* template_ = poppingHealTemplate.Get(); c && template_)
        PopHp(*template_, hp, c->GetTransform().Position());
}

void UICoreGame::PopHp(const Vantu::Toolkit::UIAlignToWorldPosition& template_, int hpDelta,
                       Engine::Vector3 worldPosition) {
    // Without a container nothing is copied, as Clear could not find the copy again.
    Engine::RectTransform* cont = poppingCont.Get();
    if (!cont) return;
    Vantu::Toolkit::UIAlignToWorldPosition* pop = Engine::Instantiate(template_, &cont->GetTransform());
    pop->targetPosition = worldPosition;
    pop->keepAligned = true;
    // std::to_string writes the minus of a negative number itself, so only a gain needs its sign
    // added.
    if (auto* text = pop->GetComponentInChildren<Engine::RichText>())
        text->text = (hpDelta > 0 ? "+" : "") + std::to_string(hpDelta);
}

void UICoreGame::OnCharacterDestroyed(Character* killer) {
    if (Engine::Animator* anim = teamsStatusAnim.Get()) anim->SetTrigger("Update");
    // The null test matters: a death without a killer, in a round without a player character,
    // would otherwise compare equal and pop a kill notice.
    if (killer && killer == Core().PlayerCharacter()) PopKill();
}

void UICoreGame::PopKill() {
    const Engine::SceneObject* original = poppingKillTemplate.Get();
    Engine::RectTransform* cont = poppingCont.Get();
    if (original && cont) (void)Engine::Instantiate(*original, &cont->GetTransform());
}

// The duration is read from the round's definition before the offer opens, because Update divides
// by it.
void UICoreGame::OnPlayerDie(Character*) {
    gaugeDuration = Core().def.Require()->maxReviveDuration;
    ShowRespawn();
}

// A dead verdict from the round is taken as final, but an alive one is checked against the hit
// points. With the player at 0 and a team-mate at 30 the answer is true; with both at 0 it is
// false, even if the round still counts one of them.
bool UICoreGame::PlayerTeamAlive() const {
    CoreController& core = Core();
    if (core.PlayerTeamIsDead()) return false;
    // The round counts its teams each frame tick and when it hears of a death, which it does after
    // this screen: a team-mate dead earlier in this frame or the player's own death being raised
    // now may still stand in that count.
    const Character* player = core.PlayerCharacter();
    const TeamHandler* playerTeam = player ? player->team.Get() : nullptr;
    if (!playerTeam) return true;  // the round's count is all there is to go by
    for (const Engine::Ref<Character>& ref : core.AllCharacters()) {
        const Character* c = ref.Get();
        const Damageable* health = c ? c->damageable.Get() : nullptr;
        // Teams are matched by index; a character without a team is passed over.
        if (health && health->CurrentHp() > 0 && c->team && c->team->TeamIdx() == playerTeam->TeamIdx())
            return true;
    }
    return false;
}

void UICoreGame::ShowRespawn() {
    // Stamped in real time because game time nearly stands still during the offer: at a scale of
    // 0.0001, 5 real seconds are 0.0005 game seconds.
    showTime = Engine::Time::RealTime();
    Vantu::MetaSorbo* sorbo = Vantu::MetaSorbo::Instance().Get();
    // One failed condition is enough to decline. The null test on sorbo has to come before the
    // call on it.
    if (!Core().CanRevive() || !PlayerTeamAlive() || !sorbo || !sorbo->IsRewardedVideoAvailable()) {
        NoThanks();
        return;
    }
    Engine::Time::SetTimeScale(kReviveTimeScale);
    if (Engine::SceneObject* o = deathCont.Get()) o->SetActive(false);
    if (Engine::SceneObject* o = respawnCont.Get()) o->SetActive(true);
    if (auto* gauge = respawnGauge.Get()) gauge->QuickResetToLevel(0, 1.0f);
}

void UICoreGame::Update() {
    // The countdown first: a broken standing must not keep the game nearly frozen.
    Engine::SceneObject* offer = respawnCont.Get();
    // The panel's active state is itself the sign that a countdown runs, so hiding the panel in
    // NoThanks also stops it. It keeps running while a video is out.
    if (offer && offer->ActiveSelf()) {
        // The share of time left: with a duration of 5 seconds, 2 seconds in gives 0.6, and from 5
        // seconds on it is 0 or less and the offer closes. A duration of 0 or below closes it on
        // the first tick, without a division by zero.
        const float remaining =
            gaugeDuration > 0.0f ? 1.0f - (Engine::Time::RealTime() - showTime) / gaugeDuration : 0.0f;
        if (remaining > 0.0f) {
            if (auto* gauge = respawnGauge.Get()) gauge->SetTargetValue(remaining, 0);
        } else {
            NoThanks();
        }
    }
    if (TextWrapper* status = teamsStatus.Get()) {
        // Built every tick into one buffer; the text elements only hear of a change (writing the
        // same standing again would copy it and lay it out anew for nothing).
        WriteTeamsStatus(statusBuffer_);
        // The first standing is written even if it equals the text already there; after that only
        // a difference counts.
        if (!statusWritten_ || statusBuffer_ != status->text()) {
            status->text(statusBuffer_);
            statusWritten_ = true;
        }
    }
}

// Goes through the same writer as Update, so both yield the same text, but into a string of its
// own.
std::string UICoreGame::TeamsStatusText() const {
    std::string text;
    WriteTeamsStatus(text);
    return text;
}

void UICoreGame::WriteTeamsStatus(std::string& text) const {
    const CoreController& core = Core();
    const CoreDef& def = *core.def.Require();
    const bool respawn = def.charactersCommon.respawn;
    const auto& teams = core.TeamsData();
    text.clear();
    for (size_t i = 0; i < teams.size(); ++i) {
        // With respawning the numbers are scores, otherwise living members: 3 and 5 read "3 - 5"
        // in the first case and "3 vs 5" in the second.
        if (i > 0) text += respawn ? " - " : " vs ";
        const TeamDef& team = def.GetTeamDef(static_cast<int>(i));
        text += "<color=#";
        // Keeps the first six hex digits, red, green and blue, and drops the alpha: FF8000FF
        // becomes FF8000.
        text.append(team.uiColor.ToHexRgba(), 0, 6);
        text += '>';
        text += std::to_string(respawn ? teams[i].score : teams[i].aliveCount);
        text += "</color>";
    }
}

// Also reached when no offer was opened, from ShowRespawn; hiding the panel then changes nothing.
void UICoreGame::NoThanks() {
    if (Engine::SceneObject* o = respawnCont.Get()) o->SetActive(false);
    if (Engine::SceneObject* o = deathCont.Get()) o->SetActive(PlayerTeamAlive());
    // With a video out the time scale is left alone, and OnRewardedVideoResult sets it once the
    // answer comes.
    if (!isShowingRewardedVideo) Engine::Time::SetTimeScale(1.0f);
}

void UICoreGame::Revive() {
    // A second press while the video is out would ask for another and revive twice.
    if (isShowingRewardedVideo) return;
    // Raised before the video is asked for: an answer given within that call lowers it again, and
    // raising it afterwards would leave it stuck and block later presses.
    isShowingRewardedVideo = true;
    // The answer may come after this screen is gone, so it holds a Ref and then does nothing.
    Engine::Ref<UICoreGame> self = this;
    auto answer = [self](bool rewarded) {
        if (UICoreGame* screen = self.Get()) screen->OnRewardedVideoResult(rewarded);
    };
    if (Vantu::MetaSorbo* sorbo = Vantu::MetaSorbo::Instance().Get()) {
        sorbo->ShowRewardedVideo(answer);
    } else {
        Engine::Log::Error(
            Engine::DescribeComponent(*this) + ": there is no MetaSorbo to show a rewarded video", this);
        // Treated like an unwatched video, which lowers the flag and closes the offer.
        answer(false);
    }
}

void UICoreGame::OnRewardedVideoResult(bool rewarded) {
    // Lowered first, because NoThanks restores the time scale only while no video is out.
    isShowingRewardedVideo = false;
    if (rewarded) {
        Core().Revive();
        Engine::Time::SetTimeScale(1.0f);
    } else {
        NoThanks();
    }
}

void UICoreGame::Quit() { Engine::RequireSetting(*this, "appController (Setup)", appController).Quit(); }
