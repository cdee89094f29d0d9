#pragma once
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "engine/time/DateTime.h"
#include "game/core/ShopDiamondCSV.h"
#include "game/offers/GashaponExchangeInfo.h"
#include "game/offers/GashaponRewardConfig.h"
#include "game/offers/GashaponRewardInfo.h"
#include "game/ui/BaseVo.h"

// The capsule machine's model: prices, the machines' prizes, the weighted draws and their grant, the
// piece exchange and the daily and weekly gift packs. One per run, made on first use of Instance.
//
// A draw is paid and granted in the same call, so the stored settings take both in one commit: a game
// closed while the window still mixes has the prize and has paid once.
class GashaponVo : public BaseVo {
public:
    using ShopRow = ZQ::Scripts::module::CSV::ShopDiamondCSV;
    using Prizes = std::vector<const GashaponRewardInfo*>;
    static constexpr int kDailyPayId = 1008;
    static constexpr int kPromotePayId = 1009;
    static constexpr int OneTicketPrice = 1;
    static constexpr int FiveTicketPrice = 5;

    static GashaponVo* Instance();

    // Coins for one and for five draws, from global row "4" ("one;five"); -1 when the row does not
    // read, and then only tickets pay.
    int OneCoinPrice() const { return oneCoinPrice_; }
    int FiveCoinPrice() const { return fiveCoinPrice_; }

    std::shared_ptr<const ShopRow> DailyGiftCfg;
    std::shared_ptr<const ShopRow> PromoteGiftCfg;
    std::vector<GashaponExchangeInfo>* GashaponExchangeInfos = nullptr;  // null: no exchange list
    std::vector<GashaponRewardConfig*> GashaponRewardConfigs;
    const std::vector<GashaponRewardInfo>* curRewardInfos = nullptr;
    // Weight sums of the current machine by pool: all, furniture, other.
    std::array<std::int64_t, 3> WeightRecords{0, 0, 0};
    int CurRoomId() const { return curRoomId_; }
    // The prizes of the latest draw, until the next one.
    Prizes rewardInfoTmpList;
    int lastPromoteBuyTime = 0;  // local seconds (TimeUtils); 0: never
    int lastDailyBuyTime = 0;

    // Opens the machine window, or says with a toast how many tasks open it.
    void OpenGashapon(int roomId);
    bool SwitchGashapon(int roomId);

    // One draw for a ticket, else for coins: the prizes drawn and granted, or null when it could not
    // be paid (a toast) or the machine has nothing to draw (a log line); then nothing is spent.
    // isNewFurn: the prize was furniture the player did not own.
    const Prizes* PlayOneGashapon(bool& isNewFurn);
    // Five draws for five tickets, else for the five-draw coin price (never tickets and coins together):
    // a furniture prize first, then four others.
    const Prizes* PlayFiveGashapon(bool& isNewFurn);
    // A prize of the pool, each with the chance of its weight; null when the pool weighs nothing.
    const GashaponRewardInfo* GetOneGashapon(GashaRanType pool);
    const Prizes& GetFiveGashapon(bool& isNewFurn);
    void TakeRewards();

    static bool IsFurnNew(const GashaponRewardInfo& info);
    static bool IsFurnNew(const GashaponExchangeInfo& info);
    static bool IsTypeMatch(GashaRanType pool, GashaponRewardType type);

    // The packs are offered again from the next local midnight, and from the next Monday.
    bool CanShowDailyGift(engine::DateTime now) const;
    bool CanShowPromote(engine::DateTime now) const;
    // "PAY_CUSTOM_GIFT": a bought daily or weekly pack is recorded and its items shown.
    void OnPayCustomGift(const std::any& data);

private:
    void init();
    bool canDraw(bool five) const;
    bool pay(int tickets, int coins);

    bool inited_ = false;
    int oneCoinPrice_ = -1;
    int fiveCoinPrice_ = -1;
    int curRoomId_ = 0;
    engine::Subscription payGift_;
};
