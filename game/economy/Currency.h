#pragma once
#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/board/ItemType.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine
class GoldenPassReward;
class Item;

// The static store of every currency: coins, gems, energy, experience, golden stars, event coins,
// event energy and the capsule tickets and pieces. A value is kept under "CURRENCY_" + the type's
// member name, read once and written at once on every change. Each change is announced on the bus
// ("CURRENCY_MODIFY"), to the Added or Spent lists, to the publisher's statistics and to analytics;
// spends of gems, coins and event coins also reach attribution once their totals pass fixed marks.
// The two infinite-energy types are periods, not amounts: Add, Spend and SetValue never take them.
//
// Energy and event energy come back one point every energyMaxSeconds up to maxEnergy, and each board
// has a period of infinite energy (CurrencyEnergy.cpp).
//
// As a scene component, a Currency is the on-screen counter of one type (CurrencyCounter.cpp): its
// value with a count animation, the experience or golden-star bar with its level, the time to the next
// energy point or the infinite time left, and the golden pass's claim pulse.
class Currency : public engine::Behaviour {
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

    // Seconds per regenerated point of energy or event energy.
    static constexpr int energyMaxSeconds = 120;
    // The regeneration cap of energy and event energy; not stored.
    static int maxEnergy();
    static void setMaxEnergy(int value);
    // The one rule of the cap: 200 with VIP, else 100, and 25 more while the golden pass is bought.
    static int energyCap();
    // Sets maxEnergy by that rule; whatever changes the VIP status or the pass calls it afterwards.
    static void refreshMaxEnergy();
    // Start of the running regeneration period of each kind, local seconds (TimeUtils); 0: none runs.
    // Stored under "LastEnergyUpdateTime" and "LastEventEnergyUpdateTime", read once.
    static int LastEnergyUpdateTime();
    static void setLastEnergyUpdateTime(int value);
    static int LastEventEnergyUpdateTime();
    static void setLastEventEnergyUpdateTime(int value);
    // Sets the cap, runs one regeneration step at once (the time the game was closed is credited) and
    // then one every second for the rest of the run.
    static void StartUpdateEnergyTimer();
    // One regeneration step of both kinds (event energy only once events are open), and the clearing
    // of ended infinite periods.
    static void UpdateEnergyTimer();
    // Ends of the infinite-energy periods of the story board and the event board, in trusted UTC
    // seconds, stored under "CURRENCY_InfiniteEnergy" and "CURRENCY_InfiniteEnergy2"; 0: none yet.
    static int InfiniteEnergyTime();
    static int InfiniteEnergyTime2();
    // Lengthens a running period, or starts an ended one from now.
    static void AddInfiniteEnergyTime(int seconds);
    static void AddInfiniteEnergyTime2(int seconds);
    // The event board's period ends with its event: none runs, none is stored.
    static void ResetInfiniteEnergyTime2();
    // Seconds left of the infinite period of the board of an energy kind (Energy: the story board,
    // EventEnergy: the event board); a period runs while this is at least 1.
    static int infiniteEnergyLeft(ItemType energyKind);

    // ---- the counter widget ----

    Currency() = default;
    // A copied counter gets the editor values, not the listeners.
    Currency(const Currency& o);

    // Editor-set; each optional unless its type needs it.
    ItemType type = ItemType::Coin;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Slider> expProgressBar;  // Exp, GoldenStar
    engine::Ref<engine::Text> levelText;         // Exp, GoldenStar
    engine::Ref<engine::GameObject> expShine;    // Exp, GoldenStar
    engine::Ref<engine::Text> timerText;         // Energy, EventEnergy
    engine::Ref<engine::Text> InfiniText;        // Energy, EventEnergy
    engine::Ref<engine::GameObject> InfiniteImage;
    engine::Ref<engine::GameObject> claimBtnTrans;  // GoldenStar: the claim button
    engine::Ref<engine::Image> rewardImg;           // GoldenStar: the picture on it

    // The counters other features reach: rewards fly to them, the level-up reads the experience one.
    static Currency* coins();
    static Currency* gems();
    static Currency* energy();
    static Currency* exp_();
    static Currency* goldenStars();
    static Currency* eventCoins();
    static Currency* eventEnergy();
    // Every golden-star counter made this run (the golden pass refreshes them); gone ones read null.
    static const std::vector<engine::Ref<Currency>>& currenciesList();
    // The registered counter of a type as a widget, null when there is none.
    static Currency* currency(ItemType type);

    // Shows the current value (and the bar of experience or golden stars).
    void updateView();
    // The experience bar, level and shine for an amount; at the next level's threshold the level-up
    // popup opens unless it is open.
    void updateExpView(int amount);
    // The golden-star bar and pass level for an amount of stars.
    void updateGoldenStarsView(int amount);
    // What the golden-star counters show for an amount of stars: the pass level the stars climb to (the
    // next one, "满" in the player's language at the last) and the stars of that step against its size
    // ("1/1" at the last); with no pass to climb, the stars alone.
    struct GoldenStarsStep {
        std::string level, stars;
        long long have = 0, need = 1;  // the bar
        bool pass = true;
    };
    static GoldenStarsStep goldenStarsStep(int amount);
    // Energy counters: the time to the next point, or the infinite time left; every second.
    void RefreshUI();
    // Golden-star counters: the claim button pulses while a free reward of the pass level waits.
    void RefreshGoldRewardState();
    static GoldenPassReward* FindLevelAvailableReward();
    void KillClaimBtnTween();
    // Debug: 100 of every type with a registered counter; 10000 event coins in cheat builds.
    static void cheatAddCurrencies();
    static void AddEventCoin();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void onCurrencyModify(const std::any& data);
    void onGoldRewardClaim(const std::any& data);
    engine::Routine countTo(int from, int to);
    engine::Routine nextFrameView();
    void showAmount(int amount);
    void raiseExpToLevel();
    bool goldenStarsOfThePass() const;

    engine::TweenHandle claimBtnTween;
    engine::Subscription modifyListener_;
    engine::Subscription claimListener_;
    int refreshTimer_ = 0;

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
        int lastEnergyUpdateTime = -1;  // -1: not read yet
        int lastEventEnergyUpdateTime = 0;
        bool lastEventEnergyUpdateTimeRead = false;
        int energyTimer = 0;
        engine::Ref<Currency> coins, gems, energy, exp, goldenStars, eventCoins, eventEnergy;
        std::vector<engine::Ref<Currency>> currenciesList;
        int infiniteEnergyTime = -1;  // -1: not read yet
        int infiniteEnergyTime2 = -1;
    };
    static State& s() { return engine::App::statics<State>(); }
};
