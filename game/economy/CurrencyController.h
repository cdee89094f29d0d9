#pragma once
#include <string>

#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/core/Singleton.h"

// The kinds of the older counter store.
enum class CurrencyType : int { Gem = 0, Coins = 1, Exp = 2, CoinsLevel = 3, Token = 4 };

// The older counter store, which only the currency indicators still read: five amounts under their
// own stored keys, each read from the save until first written. Nothing in the game adds to it or
// spends from it any more; the main counters are Currency's.
class CurrencyController : public Singleton<CurrencyController> {
public:
    static int gems();
    static void gems(int value);
    static int coins();
    static void coins(int value);
    static int exp();
    static void exp(int value);
    static int coinsLevel();
    static void coinsLevel(int value);
    static int tokens();
    static void tokens(int value);
    // The amount of a kind; 0 for a value outside the five.
    static int amount(CurrencyType type);

    // Raised after every write with the kind, the amount before and the amount now.
    static engine::Event<CurrencyType, int, int>& updateCurrency();

    // A negative amount does nothing; the level of coins is not added to.
    static void addCurrency(CurrencyType type, int amount, const std::string& src);
    // The start position was for a fly animation, which the store does not play.
    static void addCurrency(CurrencyType type, int amount, const std::string& src, engine::Vector3 startPosition);
    // False for a negative amount, for the level of coins, and when the amount is short.
    static bool spendCurrency(CurrencyType type, int amount, const std::string& src);
    static void addCashLevel(int) {}

    // Read by nothing.
    static float& coinsLevelMulti();

private:
    static void write(CurrencyType type, int value);
    struct State {
        int fields[5] = {-1, -1, -1, -1, -1};  // -1: not written this run
        engine::Event<CurrencyType, int, int> updateCurrency;
        float coinsLevelMulti = 0;
    };
    static State& s() { return engine::App::statics<State>(); }
};
