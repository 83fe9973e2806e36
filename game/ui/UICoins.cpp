#include "game/ui/UICoins.h"

#include <algorithm>
#include <memory>

#include "game/app/AppController.h"
#include "platform/core/Random.h"
#include "platform/data/RequiredSetting.h"
#include "platform/scene/Time.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/ui/UIUtils.h"

using Engine::Vector3;
using Vantu::Toolkit::UIUtils;
using Vantu::Toolkit::Pooling::PoolsManager;
using Vantu::Toolkit::UI::UIIncrementableCounter;
using Vantu::Toolkit::UI::UIMoveToTarget;

UIIncrementableCounter& UICoins::Counter() {
    return Engine::RequireSetting(*this, "coinsCounter", coinsCounter);
}

void UICoins::Setup(AppController& app) {
    appController = &app;
    RefreshCurrency();
    Counter().Init(app.GetCurrencies());
    // Owned by this widget: dropped when it goes.
    app.onCurrenciesChanged.AddListener(this, &UICoins::RefreshCurrency);
    CoreController& core = Engine::RequireSetting(app, "coreGame", app.coreGame);
    core.CurrenciesController().onWinCurrencies.Add(this, &UICoins::OnWinCurrency);
}

void UICoins::RefreshCurrency() {
    AppController& app = Engine::RequireSetting(*this, "appController", appController);
    Counter().SetTargetValue(app.GetCurrencies());
}

void UICoins::OnWinCurrency(int count, Engine::Transform* from) {
    // An inactive widget cannot run its coins; its counter still follows the balance.
    if (!GetSceneObject().ActiveInHierarchy()) return;

    float interval = minPoppinCoinDT;
    // Clamped into [0, minPoppinCoinDT] (std::clamp would need the bounds in order).
    if (count > 1)
        interval = std::min(std::max(maxPoppingCoinGroupDuration / static_cast<float>(count), 0.0f),
                            minPoppinCoinDT);
    Vector3 offset = Vector3::Zero();
    const Vector3 d = maxPoppingCoinGroupDelta;
    for (int i = 0; i < count; ++i) {
        const float now = Engine::Time::GameTime();
        const float delay = std::max(nextPoppingCoinMinTime - now, 0.0f);
        StartRoutine(PopCoin(delay, from, offset));
        offset = Vector3(Engine::Random::Range(-d.x, d.x), Engine::Random::Range(-d.y, d.y),
                         Engine::Random::Range(-d.z, d.z));
        nextPoppingCoinMinTime = now + delay + interval;
    }
    collectCoinSFX.Play(&GetTransform());
}

Engine::Routine UICoins::PopCoin(float delay, const Engine::Transform* from, Vector3 offset) {
    // Read at once: the source may be gone when the coin pops. Without a source the coin starts
    // where the container puts it.
    const bool hasSource = from != nullptr;
    const Vector3 source = hasSource ? from->Position() : Vector3::Zero();
    co_await Engine::WaitForSeconds(delay);

    const UIMoveToTarget& coinTemplate =
        Engine::RequireSetting(*this, "poppingCurrencyTemplate", poppingCurrencyTemplate);
    UIMoveToTarget* coin = PoolsManager::InstantiateTemplate(coinTemplate, poppingCont.Get());
    // Listeners serve one flight: a coin taken again from the pool starts without any.
    coin->onMoveDone.RemoveAllListeners();

    // Each coin bends its way in a little differently.
    std::vector<Engine::Keyframe> keys = coin->xCurve.keys;
    if (!keys.empty()) {
        keys.back().inTangent = Engine::Random::Range(0.0f, 5.0f);
        coin->xCurve.keys = keys;
    }

    Engine::RectTransform* rect = coin->GetSceneObject().GetComponent<Engine::RectTransform>();
    if (!rect) Engine::ThrowSettingError(*this, "the coin template has no RectTransform");
    if (hasSource) {
        // A fresh copy's rectangle would place its Transform from the template's data when first
        // laid out; read once, it takes the placement below as the coin's own.
        (void)rect->AnchoredPosition();
        UIUtils::AlignToWorldPosition(source + offset, *rect);
    }
    coin->target = currencyTargetPos;
    coin->GetSceneObject().SetActive(true);

    // Heard once, at the first flight's end.
    auto arrival = std::make_shared<Engine::ListenerId>();
    const Engine::Ref<UIMoveToTarget> flying(coin);
    *arrival = coin->onMoveDone.AddListener(this, [flying, arrival](UICoins& self) {
        if (UIMoveToTarget* c = flying.Get()) c->onMoveDone.RemoveListener(*arrival);
        self.collectCoinDoneSFX.Play(&self.GetTransform());
    });
    coin->StartMove();
}
