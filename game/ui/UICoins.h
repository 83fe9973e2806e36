#pragma once
// UICoins: the currency counter of the HUD and its coin effect. The counter follows the saved
// balance; each currency win of the round pops a group of coins where it was won and flies them,
// one after the other, to the counter, with a sound for the group and one at each arrival.
//
// Coins of a group pop an interval apart: maxPoppingCoinGroupDuration / count, at most
// minPoppinCoinDT (minPoppinCoinDT for a single coin). A group won while another still pops
// queues behind it. Coins come from the pools; the template is expected to hand itself back at
// its arrival (UIMoveToTarget with destroyOnEnd).

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/data/Limits.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/audio/SFX.h"
#include "toolkit/ui/UIIncrementableCounter.h"
#include "toolkit/ui/UIMoveToTarget.h"

class AppController;

class UICoins : public Engine::Behaviour {
public:
    // Settings
    /// Shows the currency balance.
    Engine::Ref<Vantu::Toolkit::UI::UIIncrementableCounter> coinsCounter;
    /// One flying coin, taken from its pool.
    Engine::Ref<Vantu::Toolkit::UI::UIMoveToTarget> poppingCurrencyTemplate;
    /// Where the coins fly to.
    Engine::Ref<Engine::RectTransform> currencyTargetPos;
    /// Container of the flying coins.
    Engine::Ref<Engine::Transform> poppingCont;
    /// Seconds of game time between two coins of a group, at most [0, 60].
    float minPoppinCoinDT = 0.1f;
    /// Seconds of game time a group's popping aims to last [0, 600].
    float maxPoppingCoinGroupDuration = 1.0f;
    /// Half-width, in world units, of the scatter of a group's coins around where it was won.
    Engine::Vector3 maxPoppingCoinGroupDelta;
    /// Played once per win, and at each coin's arrival; either may be left empty.
    Vantu::Toolkit::SFX collectCoinSFX;
    Vantu::Toolkit::SFX collectCoinDoneSFX;

    template <class V>
    static void Fields(V& v) {
        v("coinsCounter", &UICoins::coinsCounter);
        v("poppingCurrencyTemplate", &UICoins::poppingCurrencyTemplate);
        v("currencyTargetPos", &UICoins::currencyTargetPos);
        v("poppingCont", &UICoins::poppingCont);
        v("minPoppinCoinDT", &UICoins::minPoppinCoinDT, Engine::Limits{0, 60});
        v("maxPoppingCoinGroupDuration", &UICoins::maxPoppingCoinGroupDuration, Engine::Limits{0, 600});
        v("maxPoppingCoinGroupDelta", &UICoins::maxPoppingCoinGroupDelta);
        v("collectCoinSFX", &UICoins::collectCoinSFX);
        v("collectCoinDoneSFX", &UICoins::collectCoinDoneSFX);
    }

    // Runtime
    Engine::Ref<AppController> appController;
    /// Game time before which the next coin may not pop.
    float nextPoppingCoinMinTime = 0.0f;

    /// Called once by the HUD: keeps the application root, shows its balance at once and follows
    /// its balance changes and the round's currency wins. Throws std::runtime_error when the
    /// counter is not set or the root has no round controller.
    void Setup(AppController& app);
    /// Counts the counter to the saved balance.
    void RefreshCurrency();
    /// Pops count coins where from stands (count 0 or below pops none; the start sound plays
    /// all the same).
    void OnWinCurrency(int count, Engine::Transform* from);

private:
    Vantu::Toolkit::UI::UIIncrementableCounter& Counter();
    /// One coin: after delay seconds it pops at source + offset and flies to the counter.
    Engine::Routine PopCoin(float delay, const Engine::Transform* from, Engine::Vector3 offset);
};
