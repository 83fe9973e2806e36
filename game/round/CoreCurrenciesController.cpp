#include "game/round/CoreCurrenciesController.h"

void CoreCurrenciesController::Reset() {
    currenciesMultiplied = false;
    currenciesWon = 0;
}

void CoreCurrenciesController::WinCurrency(int count, Engine::Transform* from) {
    currenciesWon += count;
    if (onWinCurrencies) onWinCurrencies.Invoke(count, from);
}

void CoreCurrenciesController::MultiplyCurrencies(Engine::Transform* from) {
    if (currenciesMultiplied) return;
    const int extra = (def.currencyMultiplier - 1) * currenciesWon;
    WinCurrency(extra, from);
    currenciesMultiplied = true;
    if (onMultiplyCurrencies) onMultiplyCurrencies.Invoke();
}
