/*
 * Keeps a running tally of gains and reports each one through WinCurrency, which the
 * multiplication also uses for its extra.
 */
#include "game/round/CoreCurrenciesController.h"

void CoreCurrenciesController::Reset() {
    currenciesMultiplied_ = false;
    currenciesWon_ = 0;
}

void CoreCurrenciesController::WinCurrency(int count, Engine::Transform* from) {
    currenciesWon_ += count;
    if (onWinCurrencies) onWinCurrencies.Invoke(count, from);
}

void CoreCurrenciesController::MultiplyCurrencies(Engine::Transform* from) {
    if (currenciesMultiplied_) return;
    // With a tally of 10 and a multiplier of 3, extra is 20, which brings the tally to 30.
    const int extra = (def_.currencyMultiplier - 1) * currenciesWon_;
    WinCurrency(extra, from);
    currenciesMultiplied_ = true;
    if (onMultiplyCurrencies) onMultiplyCurrencies.Invoke();
}
