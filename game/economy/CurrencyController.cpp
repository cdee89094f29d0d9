/*
 * Holds five amounts, each under its own save key, and reads or writes them by kind. The named
 * getters and setters, adding and spending all go through amount and write, which share a small
 * cache: a kind is read from the save until its first write of the run, and from the cache
 * afterwards. Each write saves, caches and then raises the update event.
 */
#include "game/economy/CurrencyController.h"

#include "game/core/SaveController.h"

namespace {
struct Key {
    // The save key; changing it loses the stored amount.
    const char* name;
    // The amount given while the key is not in the save, so a new player has 200 coins.
    int fallback;
};
// By kind, in the order of the enumeration.
constexpr Key kKeys[] = {{"GEMS", 0}, {"COINS", 200}, {"EXP", 0}, {"COINS_LEVEL", 0}, {"TOKENS", 0}};

// The 5 must match the length of kKeys and of State::fields, as the number is used to index both.
bool known(CurrencyType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 5;
}
}  // namespace

engine::Event<CurrencyType, int, int>& CurrencyController::updateCurrency() { return s().updateCurrency; }
float& CurrencyController::coinsLevelMulti() { return s().coinsLevelMulti; }

int CurrencyController::amount(CurrencyType type) {
    if (!known(type)) return 0;
    const int i = static_cast<int>(type);
    if (s().fields[i] != -1) return s().fields[i];
    // not cached: a write of the save meanwhile is seen
    return engine::App::current().prefs().GetInt(kKeys[i].name, kKeys[i].fallback);
}

void CurrencyController::write(CurrencyType type, int value) {
    if (!known(type)) return;
    const int i = static_cast<int>(type);
    // Read before saving: a kind not yet cached is read from the save, which would already hold
    // the new value. Setting never-saved coins to 250 raises the event with 200 and 250.
    const int old = amount(type);
    SaveController::save(kKeys[i].name, value);
    s().fields[i] = value;
    s().updateCurrency.Invoke(type, old, value);
}

int CurrencyController::gems() { return amount(CurrencyType::Gem); }
// The setters store the value as given, with no bounds, and raise the event even when it is
// unchanged.
void CurrencyController::gems(int value) { write(CurrencyType::Gem, value); }
int CurrencyController::coins() { return amount(CurrencyType::Coins); }
void CurrencyController::coins(int value) { write(CurrencyType::Coins, value); }
int CurrencyController::exp() { return amount(CurrencyType::Exp); }
void CurrencyController::exp(int value) { write(CurrencyType::Exp, value); }
int CurrencyController::coinsLevel() { return amount(CurrencyType::CoinsLevel); }
void CurrencyController::coinsLevel(int value) { write(CurrencyType::CoinsLevel, value); }
int CurrencyController::tokens() { return amount(CurrencyType::Token); }
void CurrencyController::tokens(int value) { write(CurrencyType::Token, value); }

void CurrencyController::addCurrency(CurrencyType type, int value, const std::string&) {
    if (value < 0 || !known(type) || type == CurrencyType::CoinsLevel) return;
    write(type, amount(type) + value);
}

// The position is dropped and the call behaves like the one above.
void CurrencyController::addCurrency(CurrencyType type, int value, const std::string& src, engine::Vector3) {
    addCurrency(type, value, src);
}

bool CurrencyController::spendCurrency(CurrencyType type, int value, const std::string&) {
    if (value < 0 || !known(type) || type == CurrencyType::CoinsLevel) return false;
    const int have = amount(type);
    // Spending the exact balance is allowed and leaves 0. A value of 0 succeeds too and still
    // raises the event.
    if (have < value) return false;
    write(type, have - value);
    return true;
}
