#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/board/ItemType.h"

class Item;

// The static store of every currency: coins, gems, energy, experience, golden stars, event coins,
// event energy and the capsule tickets and pieces. A value is kept under "CURRENCY_" + the type's
// member name, read once and written at once on every change. Each change is announced on the bus
// ("CURRENCY_MODIFY"), to the Added or Spent lists, to the publisher's statistics and to analytics;
// spends of gems, coins and event coins also reach attribution once their totals pass fixed marks.
// The two infinite-energy types are periods, not amounts: Add, Spend and SetValue never take them.
class Currency {
public:
    // (type, count, source tag, bought with real money)
    using AddedEvent = engine::Event<ItemType, int, const std::string&, bool>;
    // (type, count, source tag, the board item the spend was for or null)
    using SpentEvent = engine::Event<ItemType, int, const std::string&, const Item*>;

    // The starting values from global row "3", then the energy timer. Once per run.
    static void InitCurrency();

    // The stored value, or the starting value on a device that never stored it.
    static int GetValue(ItemType type);
    // Sets the value exactly (no bounds) and announces a change. Golden stars stay as they are once
    // the golden pass has reached its last level.
    static void SetValue(ItemType type, int value);
    // A count of 0 or less does nothing.
    static void Add(ItemType type, int count, const std::string& src = "", bool purchased = false);
    // False, with nothing changed, when the balance does not cover count; a count below 1 is free.
    static bool Spend(ItemType type, int count, const std::string& src = "", const Item* item = nullptr);
    static void ResetValue(ItemType type);
    static int GetDefaultValue(ItemType type);

    static AddedEvent& Added();
    static SpentEvent& Spent();

    // The spend marks reported to attribution, by the type's name + "Spend" (+ "Day0" or "Day1").
    static void InitValuesDic();
    static const std::map<std::string, std::vector<int>>& values();

    static void AddCoin(int count, const std::string& src = "", bool purchased = false);
    static void AddGem(int count, const std::string& src = "", bool purchased = false);
    static void AddEnergy(int count, const std::string& src = "", bool purchased = false);
    static void AddExp(int count, const std::string& src = "", bool purchased = false);
    static void AddGoldenStars(int count, const std::string& src = "", bool purchased = false);
    static void AddEventCoin(int count, const std::string& src = "", bool purchased = false);
    static void AddEventEnergy(int count, const std::string& src = "", bool purchased = false);
    static void AddGashaponTicket(int count, const std::string& src = "", bool purchased = false);
    static void AddGashaponPiece(int count, const std::string& src = "", bool purchased = false);
    static bool SpendCoin(int count, const std::string& src = "", const Item* item = nullptr);
    static bool SpendGem(int count, const std::string& src = "", const Item* item = nullptr);
    static bool SpendEnergy(int count, const std::string& src = "", const Item* item = nullptr);
    static bool SpendExp(int count, const std::string& src = "", const Item* item = nullptr);
    static bool SpendGoldenStars(int count, const std::string& src = "", const Item* item = nullptr);
    static bool SpendEventCoin(int count, const std::string& src = "", const Item* item = nullptr);
    static bool SpendEventEnergy(int count, const std::string& src = "", const Item* item = nullptr);
    static bool SpendGashaponTicket(int count, const std::string& src = "", const Item* item = nullptr);
    static bool SpendGashaponPiece(int count, const std::string& src = "", const Item* item = nullptr);

    // The counters on screen, one per type. A counter registers itself when it is made; the first one
    // of a type stays until it is destroyed, then the next one takes its place. Without a counter the
    // scene only says it shows the type, and the first counter to come takes the place. A type once
    // registered keeps its entry: items of it are collected as currencies (Item::consumable).
    static void registerCounter(ItemType type, engine::GameObject* counter = nullptr);
    static bool hasCounter(ItemType type);
    // The registered counter, null when there is none or it was destroyed.
    static engine::GameObject* counter(ItemType type);

    // The regeneration cap of energy and event energy; not stored.
    static int maxEnergy();
    static void setMaxEnergy(int value);
    // Time of the last event-energy regeneration step, stored under "LastEventEnergyUpdateTime".
    static int LastEventEnergyUpdateTime();
    static void setLastEventEnergyUpdateTime(int value);
    // Sets the cap for this run (200 with VIP, else 100, and 25 more while the golden pass is bought)
    // and starts energy regeneration.
    static void StartUpdateEnergyTimer();
    // Ends of the infinite-energy periods of the story board and the event board, in trusted UTC
    // seconds, stored under "CURRENCY_InfiniteEnergy" and "CURRENCY_InfiniteEnergy2"; 0: none yet.
    static int InfiniteEnergyTime();
    static int InfiniteEnergyTime2();
    // Lengthens a running period, or starts an ended one from now.
    static void AddInfiniteEnergyTime(int seconds);
    static void AddInfiniteEnergyTime2(int seconds);

private:
    static void spendAccounting(ItemType type, int count);
    static bool reportMark(const std::string& totalKey, const std::string& idKey, const std::string& listKey,
                           const std::string& eventPrefix, int count);
    static void sendSpendEvent(const std::string& eventName, ItemType type, int count, const std::string& src,
                               const Item* item);

    struct State {
        std::map<ItemType, int> currencyValues;
        std::map<ItemType, int> defaultValues;
        AddedEvent added;
        SpentEvent spent;
        std::map<std::string, std::vector<int>> values;
        bool initialised = false;
        std::map<ItemType, engine::Ref<engine::GameObject>> currencies;
        int maxEnergy = 100;
        int lastEventEnergyUpdateTime = 0;
        bool lastEventEnergyUpdateTimeRead = false;
        int infiniteEnergyTime = -1;  // -1: not read yet
        int infiniteEnergyTime2 = -1;
    };
    static State& s() { return engine::App::statics<State>(); }
};
