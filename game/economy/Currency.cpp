/*
 * Keeps the balance of each currency type in memory and in the save, and funnels the changes made
 * here through SetValue. InitCurrency loads the starting values and has to run before the first
 * GetValue, because a balance read earlier is cached without them. Add and Spend work out the new
 * balance, let SetValue store and announce it, and then tell listeners, statistics, sound and
 * analytics. Spend also feeds running totals that are compared with rising lists of marks, each
 * mark reported once. The named wrappers at the end only choose the type.
 */
#include "game/economy/Currency.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/device/Clocks.h"
#include "engine/text/NumberParse.h"
#include "game/board/Item.h"
#include "game/core/AudioController.h"
#include "game/core/CSVLoader.h"
#include "game/core/CurrencyModifyInfo.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/core/SaveController.h"
#include "game/core/Tools.h"
#include "game/liveops/BPEventTips.h"
#include "game/liveops/EventController.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/VipController.h"
#include "game/progression/EpicTask.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AppsFlyerController.h"
#include "game/services/SDKManager.h"

using ZQ::Scripts::module::CSV::GlobalCSV;

namespace {

engine::Prefs& prefs() {
    return engine::App::current().prefs();
}
// The name goes into save keys, analytics fields and the keys of the spend marks, so renaming a
// type's member would cut players off from their stored balances and totals.
std::string typeName(ItemType type) {
    return ItemTypeNames::ToString(type);
}
// For example, Coin is stored under "CURRENCY_Coin".
std::string key(ItemType type) {
    return "CURRENCY_" + typeName(type);
}

// Empty pieces are kept: "a;b;" gives "a", "b" and "", and an empty text gives one empty piece.
// Callers therefore get at least one element but must check the count before reading a second.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        auto end = text.find(separator, start);
        out.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

// Whole days from the install day to today, both by the local calendar.
int gameDay() {
    // Only dates are subtracted, so an install at 23:50 is on day 1 twenty minutes later. A device
    // clock set back before the install day gives a negative number.
    return (engine::Clocks::Now().Date() - AnalyticsController::installDate().Date()).Days();
}

// Types outside these groups, such as GoldenStar, have no sound for a grant and give null.
engine::AudioSource* addSound(AudioController& audio, ItemType type) {
    switch (type) {
        case ItemType::Coin:
        case ItemType::EventCoin:
        case ItemType::GashaponTicket:
            return audio.coinsSound.get();
        case ItemType::Gem:
            return audio.gemSound.get();
        case ItemType::Energy:
        case ItemType::Exp:
        case ItemType::EventEnergy:
        case ItemType::GashaponPiece:
            return audio.expSound.get();
        default:
            return nullptr;
    }
}

// The infinite-energy types hold the ends of periods, which only their own adders change.
bool isPeriod(ItemType type, const char* operation) {
    // Answering true also logs an error, so callers test for a count that changes nothing first
    // and stay silent in that case.
    if (type != ItemType::InfiniteEnergy && type != ItemType::InfiniteEnergy2) return false;
    engine::Log::Error(std::string("Currency.") + operation + "(" + typeName(type) +
                       "): infinite energy is granted as time, not as an amount; nothing changes");
    return true;
}

// The starting values of a device without a global table.
void registerBuiltInDefaults(std::map<ItemType, int>& defaults) {
    // Types not listed here start at 0 through GetDefaultValue.
    defaults[ItemType::Coin] = 100;
    defaults[ItemType::Energy] = 100;
    defaults[ItemType::EventEnergy] = 100;
    defaults[ItemType::Gem] = 100;
}

}  // namespace

// ---- values ---------------------------------------------------------------------------------------

void Currency::InitCurrency() {
    auto& st = s();
    if (st.initialised) return;
    // Set before the work, so a call made from within the loading returns at once and the timer is
    // started a single time.
    st.initialised = true;

    // A missing table and a missing row are told apart: the first quietly takes the built-in
    // amounts, the second logs an error as well.
    auto table = CsvDataCached_Higher::cachedTable<GlobalCSV>();
    auto row = table ? table->find("3") : nullptr;
    if (!table) {
        registerBuiltInDefaults(st.defaultValues);
    } else if (!row) {
        // A new player still needs energy to play: the built-in amounts stand in for the missing row.
        engine::Log::Error(
            "global table has no row \"3\" (starting currencies); the built-in amounts are used");
        registerBuiltInDefaults(st.defaultValues);
    } else {
        // A broken piece is skipped on its own, so the rest of the row still counts.
        for (const auto& piece : split(row->Value, ';')) {
            // A piece is a type name and an amount: "Coin_200;Gem_50" sets Coin to 200 and Gem to
            // 50. Parts after the second are ignored, and a piece without "_", such as the empty
            // one after a trailing ";", is passed over without a log.
            auto parts = split(piece, '_');
            if (parts.size() < 2) continue;
            auto type = ItemTypeNames::Parse(parts[0]);
            int amount = 0;
            if (!type) {
                engine::Log::Error("global row \"3\": \"" + piece + "\" names no item type; it is skipped");
            } else if (!engine::TryParse(parts[1], amount)) {
                engine::Log::Error("global row \"3\": \"" + piece + "\" has no whole amount; it is skipped");
            } else if (st.defaultValues.count(*type)) {
                engine::Log::Error("global row \"3\": " + parts[0] + " is listed twice; \"" + piece +
                                   "\" is skipped and the first amount kept");
            } else {
                st.defaultValues[*type] = amount;
            }
        }
    }
    // Comes last because the timer runs a regeneration step at once. A balance read before the
    // defaults are in place would be cached as 0 for a new player and stay so for the run.
    StartUpdateEnergyTimer();
}

// A type without a starting amount gives 0, and the lookup adds no entry to the map. That matters
// to InitCurrency, which takes an existing entry for a duplicate.
int Currency::GetDefaultValue(ItemType type) {
    auto& defaults = s().defaultValues;
    auto it = defaults.find(type);
    return it == defaults.end() ? 0 : it->second;
}

// The first read of a type goes to the save and later ones to the cache, so a write to the save
// that bypasses SetValue is not seen for the rest of the run.
int Currency::GetValue(ItemType type) {
    auto& values = s().currencyValues;
    if (auto it = values.find(type); it != values.end()) return it->second;
    const std::string k = key(type);
    int value = GetDefaultValue(type);
    // The stored type is asked first so that a value of another type is reported instead of being
    // read as a number. A key that is absent is normal for a new player and logs nothing.
    auto stored = prefs().typeOf(k);
    if (stored == engine::Prefs::ValueType::Int) {
        value = prefs().GetInt(k, value);
    } else if (stored != engine::Prefs::ValueType::None) {
        // left in place: the first change writes over it
        engine::Log::Error(k + " is not stored as a whole number; the starting value " +
                           std::to_string(value) + " is used");
    }
    // The starting value is cached too but not saved; the save gets the key with the first real
    // change.
    values[type] = value;
    return value;
}

void Currency::SetValue(ItemType type, int value) {
    if (isPeriod(type, "SetValue")) return;
    const int old = GetValue(type);
    // An unchanged value is neither saved nor announced, so listeners can rely on old and new
    // being different.
    if (value == old) return;
    if (type == ItemType::GoldenStar) {
        // stars no longer count once the pass is complete; while its last level is unknown they still do
        const int maxLv = GoldenPassController::MaxLv();
        if (maxLv >= 0 && GoldenPassController::level() >= maxLv) return;
    }
    // Save and cache are both written before the event goes out, so a listener that calls GetValue
    // already gets the new balance.
    SaveController::save(key(type), value);
    s().currencyValues[type] = value;
    // The pass level follows from the star total, and is set before the event so that listeners
    // reading it do not see the level of the old total.
    if (type == ItemType::GoldenStar)
        GoldenPassController::setLevel(GoldenPassController::maxLevelFromStars(value));
    EventManager::GetInstance().DispatchEvent(CustomEventType::CURRENCY_MODIFY,
                                              CurrencyModifyInfo{type, old, value});
}

// Goes through SetValue, so the same refusals apply and a real change is saved and announced like
// any other.
void Currency::ResetValue(ItemType type) {
    SetValue(type, GetDefaultValue(type));
}

// Returned by reference so that others can subscribe. Add raises it after the balance is stored,
// so CURRENCY_MODIFY comes before it.
Currency::AddedEvent& Currency::Added() {
    return s().added;
}
Currency::SpentEvent& Currency::Spent() {
    return s().spent;
}

void Currency::Add(ItemType type, int count, const std::string& src, bool purchased) {
    if (count <= 0 || isPeriod(type, "Add")) return;
    // amounts have no upper bound, but a sum past the 32-bit range stays at its end rather than wrap
    const int after = engine::Mathf::AddClamped(GetValue(type), count);
    // Listeners below still get the full count when the sum was clamped: 2147483600 plus 100 is
    // stored as 2147483647, yet reported as a grant of 100.
    SetValue(type, after);
    // the rest runs even when the stars did not change: the grant itself is reported
    s().added.Invoke(type, count, src, purchased);
    SDKManager::SendTokenChangeTj(type, count, after, purchased);
    // Without an audio controller only the sound is left out; the grant is reported all the same.
    if (auto* audio = AudioController::instance()) AudioController::play(addSound(*audio, type));
    AnalyticsController::sendEvent("CurrencyAdd", {{"Currency", typeName(type)}, {"Src", src}}, {},
                                   static_cast<float>(count));
}

bool Currency::Spend(ItemType type, int count, const std::string& src, const Item* item) {
    // A free action succeeds without a trace: no event, no sound, no statistics, and it does not
    // use up one of the numbered spend events below.
    if (count < 1) return true;
    if (isPeriod(type, "Spend")) return false;
    // The balance is checked before anything is written, so a refused spend leaves no partial
    // change. With 30 gems a spend of 50 returns false; with 80 it leaves 30.
    const int v = GetValue(type);
    if (v < count) {
        engine::Log::Error(typeName(type) + " 代币不够");
        // every other caller handles false itself
        if (type == ItemType::EventCoin) BaseSprite::Show<BPEventTips>();
        return false;
    }
    engine::Log::Error("扣除代币" + std::to_string(count));
    // Cannot wrap or go below 0, since count is at least 1 and at most v.
    const int after = v - count;
    SetValue(type, after);
    s().spent.Invoke(type, count, src, item);
    // The sign tells a spend from a grant: Add sends the count as positive.
    SDKManager::SendTokenChangeTj(type, -count, after, false);
    auto* audio = AudioController::instance();
    if (type == ItemType::Gem) {
        if (audio) AudioController::play(audio->gemSound.get());
        // Only gems and coins have a spending task, which advances by the amount spent and not by
        // one per purchase.
        EpicTask::setStep(EpicTaskType::SpendGems, count);
    } else if (type == ItemType::Coin) {
        if (audio) AudioController::play(audio->coinsSound.get());
        EpicTask::setStep(EpicTaskType::SpendCoins, count);
    }
    if (type == ItemType::EventEnergy && EventController::isEvent())
        AnalyticsController::sendEvent("EventEnergySpent",
                                       {{"GoldenPassBought", GoldenPassController::isBought()},
                                        {"Vip", VipController::vip()},
                                        {"EventId", EventController::currentEventId()}},
                                       {}, static_cast<float>(count));
    AnalyticsController::sendEvent("CurrencySpend", {{"Currency", typeName(type)}, {"Src", src}}, {},
                                   static_cast<float>(count));
    // Runs for every type, though only those with a list of marks have something to report.
    spendAccounting(type, count);

    // The first ten spends, counted over all types together, each send an event of their own. With
    // 9 stored, n is 10, is saved and sends "CurrencySpend10"; from then on n comes out as 11,
    // nothing is saved and the stored count stays at 10.
    const int n = engine::Mathf::AddClamped(prefs().GetInt("SPENDS_COUNT", 0), 1);
    if (n <= 10) {
        SaveController::save("SPENDS_COUNT", n);
        sendSpendEvent("CurrencySpend" + std::to_string(n), type, count, src, item);
    }
    // A non-zero number means a payment is waiting for its first spend. Setting it back to 0 makes
    // later spends skip this until another payment sets it.
    if (const int payment = AnalyticsController::lasPaymentForCurrencySpend(); payment != 0) {
        sendSpendEvent("SpendAfterPayment" + std::to_string(payment), type, count, src, item);
        AnalyticsController::setLasPaymentForCurrencySpend(0);
    }
    return true;
}

void Currency::sendSpendEvent(const std::string& eventName, ItemType type, int count, const std::string& src,
                              const Item* item) {
    // Counted anew for each event; null entries in the task list are passed over.
    int tasksCount = 0;
    for (Task* task : TasksController::tasks())
        if (task && task->completed()) ++tasksCount;
    // Divided below into whole units with the rest dropped: 4000 seconds give 66 minutes, 13
    // five-minute steps, 1 hour and 0 days.
    const int played = AnalyticsController::timePlayed();
    AnalyticsController::sendEvent(eventName,
                                   {
                                       {"Purchase", item ? item->id : src},
                                       {"Currency", typeName(type)},
                                       {"Value", count},
                                       {"LastCompletedTask", prefs().GetString("LAST_COMPLETED_TASK", "")},
                                       {"TasksCount", tasksCount},
                                       {"GameDay", static_cast<double>(gameDay())},
                                       {"SessionsCount", AnalyticsController::SESSIONS_COUNT()},
                                       {"TimePlayed1min", played / 60},
                                       {"TimePlayed5min", played / 300},
                                       {"TimePlayed1h", played / 3600},
                                       {"TimePlayed1d", played / 86400},
                                   });
}

// ---- spend marks ----------------------------------------------------------------------------------

void Currency::InitValuesDic() {
    // The lists are built once. Each must stay in rising order, and its key must be the type's
    // name plus "Spend", "SpendDay0" or "SpendDay1", because spendAccounting composes the same
    // keys. The save keeps a position in the list, not the mark itself, so inserting or removing a
    // mark shifts what existing players report next.
    auto& values = s().values;
    if (!values.empty()) return;
    std::vector<int> fifties;
    for (int v = 50; v <= 1000; v += 50) fifties.push_back(v);
    const std::vector<int> gemDays{25,  50,  75,  100, 125, 150, 175, 200, 250, 300,
                                   350, 400, 450, 500, 600, 700, 800, 900, 1000};
    std::vector<int> coins{1000, 2000, 3000, 4000, 5000, 7500, 10000};
    // Continues the seven marks above in steps of 5000, from 15000 up to and including 75000.
    for (int v = 15000; v <= 75000; v += 5000) coins.push_back(v);
    values["GemSpend"] = fifties;
    values["EventCoinSpend"] = fifties;
    for (const char* k : {"GemSpendDay0", "GemSpendDay1", "EventCoinSpendDay0", "EventCoinSpendDay1"})
        values[k] = gemDays;
    values["CoinSpend"] = coins;
    values["CoinSpendDay0"] = {150,  300,  500,  750,  1000, 1250, 1500, 2000, 2500, 3000,
                               3500, 4000, 4500, 5000, 6000, 7000, 8000, 9000, 10000};
    values["CoinSpendDay1"] = {150,  300,  500,  750,  1000, 1500,  2000,  2500,  3000, 4000,
                               5000, 6000, 7000, 8000, 9000, 10000, 15000, 20000, 25000};
}

const std::map<std::string, std::vector<int>>& Currency::values() {
    // Fills the lists first, so a caller that comes before the first spend does not get an empty
    // map.
    InitValuesDic();
    return s().values;
}

bool Currency::reportMark(const std::string& totalKey, const std::string& idKey, const std::string& listKey,
                          const std::string& eventPrefix, int count) {
    const int total = engine::Mathf::AddClamped(prefs().GetInt(totalKey, 0), count);
    // The total is saved even when no mark is reported, and also for types without a list.
    SaveController::save(totalKey, total);
    // The stored number is the position of the last mark sent, with -1 for none, so adding 1 gives
    // the one to try now.
    const int id = engine::Mathf::AddClamped(prefs().GetInt(idKey, -1), 1);
    auto& table = s().values;
    auto list = table.find(listKey);
    // one mark a spend: a spend that passes several reports the next, and later spends catch up
    if (list == table.end() || id < 0 || id >= static_cast<int>(list->second.size())) return false;
    const int mark = list->second[static_cast<std::size_t>(id)];
    // The total must exceed the mark, not just reach it. A first gem spend of 120 passes 50 and
    // 100 but sends only "af_Gemspend_50"; a second of 10 makes 130 and sends 100; a third of 10
    // makes 140, which is short of 150, and sends nothing.
    if (!(mark < total)) return false;
    // Moving the position on keeps the next spend from sending the same mark again.
    SaveController::save(idKey, id);
    AppsFlyerController::sendEvent(eventPrefix + std::to_string(mark));
    return true;
}

void Currency::spendAccounting(ItemType type, int count) {
    // Needed here because reportMark reads the lists directly and would find none before they are
    // built.
    InitValuesDic();
    const std::string n = typeName(type);
    reportMark(n + "_SPEND", n + "_SEND_ID", n + "Spend", "af_" + n + "spend_", count);
    // The lifetime total grows with each spend, while the install day and the day after have
    // totals and positions of their own. A spend of 60 gems on day 1 adds 60 to "Gem_SPEND" and
    // "Gem_SPEND_DAY1"; from day 2 on only the first grows.
    const int day = gameDay();
    if (day == 0)
        reportMark(n + "_SPEND_DAY0", n + "_SEND_DAY0_ID", n + "SpendDay0", "af_" + n + "spendday0_", count);
    else if (day == 1)
        reportMark(n + "_SPEND_DAY1", n + "_SEND_DAY1_ID", n + "SpendDay1", "af_" + n + "spendday1_", count);
}

// ---- wrappers -------------------------------------------------------------------------------------

void Currency::AddCoin(int count, const std::string& src, bool purchased) {
    // This and the wrappers after it add no checks of their own; the rules of Add hold for all of
    // them.
    Add(ItemType::Coin, count, src, purchased);
}
void Currency::AddGem(int count, const std::string& src, bool purchased) {
    Add(ItemType::Gem, count, src, purchased);
}
// The regeneration cap is not applied to a grant, so the balance may end up above maxEnergy.
void Currency::AddEnergy(int count, const std::string& src, bool purchased) {
    Add(ItemType::Energy, count, src, purchased);
}
void Currency::AddExp(int count, const std::string& src, bool purchased) {
    Add(ItemType::Exp, count, src, purchased);
}
// A change in the stars also moves the golden pass level, through SetValue.
void Currency::AddGoldenStars(int count, const std::string& src, bool purchased) {
    Add(ItemType::GoldenStar, count, src, purchased);
}
void Currency::AddEventCoin(int count, const std::string& src, bool purchased) {
    Add(ItemType::EventCoin, count, src, purchased);
}
void Currency::AddEventEnergy(int count, const std::string& src, bool purchased) {
    Add(ItemType::EventEnergy, count, src, purchased);
}
void Currency::AddGashaponTicket(int count, const std::string& src, bool purchased) {
    Add(ItemType::GashaponTicket, count, src, purchased);
}
void Currency::AddGashaponPiece(int count, const std::string& src, bool purchased) {
    Add(ItemType::GashaponPiece, count, src, purchased);
}
// The spending wrappers return Spend's answer, and the caller should hand over the goods only on
// true.
bool Currency::SpendCoin(int count, const std::string& src, const Item* item) {
    return Spend(ItemType::Coin, count, src, item);
}
bool Currency::SpendGem(int count, const std::string& src, const Item* item) {
    return Spend(ItemType::Gem, count, src, item);
}
// Takes from the balance without looking at a running infinite period; that check belongs to the
// caller.
bool Currency::SpendEnergy(int count, const std::string& src, const Item* item) {
    return Spend(ItemType::Energy, count, src, item);
}
bool Currency::SpendExp(int count, const std::string& src, const Item* item) {
    return Spend(ItemType::Exp, count, src, item);
}
bool Currency::SpendGoldenStars(int count, const std::string& src, const Item* item) {
    return Spend(ItemType::GoldenStar, count, src, item);
}
// The one type for which a short balance also shows a tips popup, so the caller need not open
// another.
bool Currency::SpendEventCoin(int count, const std::string& src, const Item* item) {
    return Spend(ItemType::EventCoin, count, src, item);
}
bool Currency::SpendEventEnergy(int count, const std::string& src, const Item* item) {
    return Spend(ItemType::EventEnergy, count, src, item);
}
bool Currency::SpendGashaponTicket(int count, const std::string& src, const Item* item) {
    return Spend(ItemType::GashaponTicket, count, src, item);
}
// Has no list of marks, so a spend adds to its stored totals but sends no mark.
bool Currency::SpendGashaponPiece(int count, const std::string& src, const Item* item) {
    return Spend(ItemType::GashaponPiece, count, src, item);
}
