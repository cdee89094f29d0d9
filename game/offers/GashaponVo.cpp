/*
 * Holds the rules of the capsule machine: prices, weighted draws, their grant and the timing of
 * the gift packs. The tables are read once, on first use, and machine 1 is selected.
 * SwitchGashapon has to succeed before a draw can, because it sets the prize list and the pool
 * sums that the draw works from. A draw then runs canDraw, pay, pick and TakeRewards in that
 * order, so a machine with nothing to draw costs nothing. Bought packs arrive as PAY_CUSTOM_GIFT
 * events, which stamp the times that the CanShow tests compare.
 */
#include "game/offers/GashaponVo.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/assets/DataAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Clocks.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/NumberParse.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/CSVLoader.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/core/JSManager.h"
#include "game/core/L.h"
#include "game/core/SaveController.h"
#include "game/core/TimeUtils.h"
#include "game/core/shopCustomGiftCSV.h"
#include "game/economy/Currency.h"
#include "game/economy/IAPController.h"
#include "game/offers/GashaponUI.h"
#include "game/progression/Furniture.h"
#include "game/progression/TasksController.h"
#include "game/ui/BaseSprite.h"
#include "game/ui/NormalRewardUI.h"

using ZQ::Scripts::module::CSV::shopCustomGiftCSV;

namespace {
engine::Prefs& prefs() { return engine::App::current().prefs(); }
}  // namespace

GashaponVo* GashaponVo::Instance() {
    auto& vo = engine::App::statics<GashaponVo>();
    if (!vo.inited_) {
        // Set before init runs, so a nested call to Instance during loading returns this object
        // instead of starting init again.
        vo.inited_ = true;
        vo.init();
    }
    return &vo;
}

void GashaponVo::init() {
    lastPromoteBuyTime = prefs().GetInt("lastPromoteBuyTime", 0);
    lastDailyBuyTime = prefs().GetInt("lastDailyBuyTime", 0);

    auto global = CSVLoader::GetGlobalCsvs();
    auto prices = global ? global->find("4") : nullptr;
    const std::string value = prices ? prices->Value : "";
    // A value of "100;450" gives 100 coins for one draw and 450 for five. Both halves must parse
    // and be 0 or more, and they are stored together, so one bad half leaves both prices at -1. A
    // missing table or row gives an empty value and ends in the same error.
    const auto split = value.find(';');
    int one = 0, five = 0;
    if (split != std::string::npos && engine::TryParse(std::string_view(value).substr(0, split), one) &&
        engine::TryParse(std::string_view(value).substr(split + 1), five) && one >= 0 && five >= 0) {
        oneCoinPrice_ = one;
        fiveCoinPrice_ = five;
    } else {
        engine::Log::Error("global row \"4\" holds \"" + value +
                           "\", not the coin prices of one and five capsule draws (\"one;five\"); only "
                           "tickets pay for draws");
    }

    GashaponExchangeInfos = TasksController::gashaponExchangeInfos();
    GashaponRewardConfigs = TasksController::gashaponRewardConfigs();

    if (auto table = CSVLoader::GetCSV<ShopRow>())
        for (const auto& [key, row] : *table) {
            // When several rows share a payID, the last one visited is kept; with none the pointer
            // stays null.
            if (row->payID == kDailyPayId) DailyGiftCfg = row;
            if (row->payID == kPromotePayId) PromoteGiftCfg = row;
        }

    // If machine 1 is missing, the sums stay at 0 and canDraw refuses every draw until a switch
    // succeeds.
    SwitchGashapon(1);
    // The model holds this listener, not the window, so a pack paid for while the window is closed
    // is still recorded.
    payGift_ = EventManager::GetInstance().AddEventListener(
        CustomEventType::PAY_CUSTOM_GIFT, Event_CallBack([](const std::any& data) {
            GashaponVo::Instance()->OnPayCustomGift(data);
        }));
}

bool GashaponVo::SwitchGashapon(int roomId) {
    auto it = std::find_if(GashaponRewardConfigs.begin(), GashaponRewardConfigs.end(),
                           [&](const GashaponRewardConfig* c) { return c && c->roomId == roomId; });
    // An unknown room returns before anything is changed, so the machine in use stays current.
    if (it == GashaponRewardConfigs.end()) {
        engine::Log::Error("该扭蛋机不存在 " + std::to_string(roomId));
        return false;
    }
    curRewardInfos = &(*it)->infos;
    curRoomId_ = roomId;
    WeightRecords = {0, 0, 0};
    for (const GashaponRewardInfo& info : *curRewardInfos) {
        if (info.weight < 0)
            engine::Log::Warning("capsule prize " + info.ToString() + " has the weight " +
                                 std::to_string(info.weight) + "; it is never drawn");
        // A negative weight counts as 0 here and is skipped in GetOneGashapon, which keeps the
        // sums equal to what the pick walks through.
        const std::int64_t w = std::max(info.weight, 0);
        WeightRecords[0] += w;
        // GetOneGashapon uses the pool's value as the index, so this order must stay in step with
        // GashaRanType. Weights of 5 for furniture and 20 and 75 for others give {100, 5, 95}.
        WeightRecords[info.gashaType == GashaponRewardType::Furniture ? 1 : 2] += w;
    }
    return true;
}

void GashaponVo::OpenGashapon(int roomId) {
    // Without a stored threshold it is 20: 19 finished tasks bring the toast, 20 open the machine.
    const int threshold = prefs().GetInt("GashaponOpenLv", 20);
    if (prefs().GetInt("taskTotalNum", 0) < threshold) {
        JSManager::OpenModel("TipsUI", engine::Format(L::s("完成第{0}个任务开启"), threshold));
        return;
    }
    // The machine already in use needs no switch, and a failed switch opens no window.
    if (roomId == curRoomId_ || SwitchGashapon(roomId)) BaseSprite::Show<GashaponUI>();
}

// Must divide the prizes exactly as the sums in SwitchGashapon do; otherwise the pick would run
// past the end of the list or leave some prizes out of reach.
bool GashaponVo::IsTypeMatch(GashaRanType pool, GashaponRewardType type) {
    switch (pool) {
        case GashaRanType::All:
            return true;
        case GashaRanType::Furn:
            return type == GashaponRewardType::Furniture;
        case GashaRanType::Other:
            return type != GashaponRewardType::Furniture;
    }
    return false;
}

const GashaponRewardInfo* GashaponVo::GetOneGashapon(GashaRanType pool) {
    const std::int64_t sum = WeightRecords[static_cast<std::size_t>(pool)];
    if (!curRewardInfos || sum <= 0) return nullptr;
    // The sum is 64-bit but the bound is passed as an int, hence the cap.
    std::int64_t r = engine::Random::Range(0, static_cast<int>(std::min<std::int64_t>(sum, INT_MAX)));
    for (const GashaponRewardInfo& info : *curRewardInfos) {
        if (!IsTypeMatch(pool, info.gashaType) || info.weight <= 0) continue;
        // Each prize takes a stretch of the range as long as its weight. With weights 5, 20 and
        // 75, r = 24 is not below 5, drops to 19, and 19 < 20 picks the second prize.
        if (r < info.weight) return &info;
        r -= info.weight;
    }
    return nullptr;
}

bool GashaponVo::canDraw(bool five) const {
    // Five draws need both pools, since one prize comes from furniture and four from the rest.
    // Sums of {5, 5, 0} allow a single draw but refuse five.
    const bool ok = five ? WeightRecords[1] > 0 && WeightRecords[2] > 0 : WeightRecords[0] > 0;
    if (!ok)
        engine::Log::Error("capsule machine " + std::to_string(curRoomId_) + " has no prize of positive weight for " +
                           (five ? "five draws (furniture and other prizes)" : "a draw") +
                           "; the draw is refused and nothing is paid");
    return ok;
}

bool GashaponVo::pay(int tickets, int coins) {
    // Tickets are tried first and must cover the whole price. With 3 tickets, five draws are
    // charged fully in coins and the tickets stay. A coin price of -1 skips the coin attempt, so
    // it never reaches SpendCoin.
    if (Currency::SpendGashaponTicket(tickets, "")) return true;
    if (coins >= 0 && Currency::SpendCoin(coins, "")) return true;
    JSManager::OpenModel("TipsUI", "您的金币和扭蛋币不足");
    return false;
}

const GashaponVo::Prizes* GashaponVo::PlayOneGashapon(bool& isNewFurn) {
    isNewFurn = false;
    if (!canDraw(false) || !pay(OneTicketPrice, oneCoinPrice_)) return nullptr;
    rewardInfoTmpList.clear();
    const GashaponRewardInfo* prize = GetOneGashapon(GashaRanType::All);
    // Has to be asked before TakeRewards, because the grant makes the furniture owned.
    isNewFurn = prize && IsFurnNew(*prize);
    if (prize) rewardInfoTmpList.push_back(prize);
    TakeRewards();
    return &rewardInfoTmpList;
}

const GashaponVo::Prizes* GashaponVo::PlayFiveGashapon(bool& isNewFurn) {
    isNewFurn = false;
    if (!canDraw(true) || !pay(FiveTicketPrice, fiveCoinPrice_)) return nullptr;
    return &GetFiveGashapon(isNewFurn);
}

// Takes no payment itself; PlayFiveGashapon has paid before it calls this.
const GashaponVo::Prizes& GashaponVo::GetFiveGashapon(bool& isNewFurn) {
    rewardInfoTmpList.clear();
    const GashaponRewardInfo* furniture = GetOneGashapon(GashaRanType::Furn);
    // The other four come from the pool without furniture, so this one test, made before the
    // grant, answers for all five.
    isNewFurn = furniture && IsFurnNew(*furniture);
    if (furniture) rewardInfoTmpList.push_back(furniture);
    // Each pick is independent, so the same prize can come up more than once.
    for (int i = 0; i < 4; ++i)
        if (const GashaponRewardInfo* other = GetOneGashapon(GashaRanType::Other)) rewardInfoTmpList.push_back(other);
    TakeRewards();
    return rewardInfoTmpList;
}

// Grants whatever the list holds, so a second call would grant it again. Each draw therefore
// clears the list first and calls this once.
void GashaponVo::TakeRewards() {
    for (const GashaponRewardInfo* prize : rewardInfoTmpList)
        if (prize) prize->TakeReward();
}

bool GashaponVo::IsFurnNew(const GashaponRewardInfo& info) {
    return info.gashaType == GashaponRewardType::Furniture && Furniture::IsFurnNew(info.furnTaskId, info.furnIndex);
}

bool GashaponVo::IsFurnNew(const GashaponExchangeInfo& info) {
    return info.gashaType == GashaponRewardType::Furniture && Furniture::IsFurnNew(info.furnTaskId, info.furnIndex);
}

bool GashaponVo::CanShowDailyGift(engine::DateTime now) const {
    // A purchase exactly at the start of the day already counts as today's and hides the pack.
    return lastDailyBuyTime == 0 || lastDailyBuyTime < TimeUtils::GetTimeStampDayStart(now);
}

bool GashaponVo::CanShowPromote(engine::DateTime now) const {
    // Compares the starts of the two weeks, not seven elapsed days: a pack bought on Sunday is
    // back on Monday.
    return lastPromoteBuyTime == 0 ||
           TimeUtils::GetTimeStampWeekStart(lastPromoteBuyTime) < TimeUtils::GetTimeStampWeekStart(now);
}

void GashaponVo::OnPayCustomGift(const std::any& data) {
    const auto* row = std::any_cast<shopCustomGiftCSV>(&data);
    // The cast gives null for a payload of another type. Those and the packs of other offers are
    // ignored without a log line.
    if (!row || (row->payID != kDailyPayId && row->payID != kPromotePayId)) return;
    std::vector<Item*> items;
    std::vector<int> counts;
    // An id without an item is left out of both lists, so items[k] and counts[k] stay a pair.
    for (const auto& [id, count] : IAPController::SplitRewards(row->rewards))
        if (Item* item = ItemsController::GetItemByID(id)) {
            items.push_back(item);
            counts.push_back(count);
        }
    const int now = TimeUtils::GetTimeStampInt();
    // The member and the stored setting are written together, so the gift button reacts in this
    // run and the date survives a restart.
    if (row->payID == kPromotePayId) {
        lastPromoteBuyTime = now;
        SaveController::save("lastPromoteBuyTime", now);
    } else {
        lastDailyBuyTime = now;
        SaveController::save("lastDailyBuyTime", now);
    }
    BaseSprite::Show<NormalRewardUI>(std::move(items), std::move(counts), [] {
        // An open machine window listens for this event and re-reads its counters.
        EventManager::GetInstance().DispatchEvent(CustomEventType::CURRENCY_CHANGE);
    });
}
