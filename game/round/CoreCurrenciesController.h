#pragma once
// CoreCurrenciesController: the currency won during a round, multiplied at most once.

#include "game/round/CoreDef.h"
#include "platform/core/Event.h"
#include "platform/scene/Transform.h"

class CoreCurrenciesController {
public:
    const CoreCurrenciesDef& Def() const { return def_; }
    int CurrenciesWon() const { return currenciesWon_; }
    [[nodiscard]] bool CurrenciesMultiplied() const { return currenciesMultiplied_; }

    /// (count, placement of the gain)
    Engine::CallbackList<int, Engine::Transform*> onWinCurrencies;
    Engine::CallbackList<> onMultiplyCurrencies;

    void Setup(const CoreCurrenciesDef& currenciesDef) { def_ = currenciesDef; }
    void Reset();
    void WinCurrency(int count, Engine::Transform* from);
    /// Multiplies the round's tally by currencyMultiplier once; listeners hear of the extra only.
    void MultiplyCurrencies(Engine::Transform* from);

private:
    CoreCurrenciesDef def_;
    int currenciesWon_ = 0;
    bool currenciesMultiplied_ = false;
};
