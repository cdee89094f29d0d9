/*
 * Plays tiered offers, the stored offer rate, the Black Friday amounts and the capsule reward
 * positions inside a running game, then checks what each leaves behind. threeTiers fills an offer
 * with one tier per kind of price; a claim on it flows out to currency events, the rate, prefs and
 * analytics, which the tests read back. Claims are stored under the offer's id, so two offers with
 * the same id share them. The offers live on the tests' own stack, so one that was handed to a
 * static pointer or list is taken out again before it goes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/device/Clocks.h"
#include "engine/sdk/AnalyticsSink.h"
#include "game/board/Item.h"
#include "game/economy/Currency.h"
#include "game/offers/BlackFriday.h"
#include "game/offers/GashaponUI.h"
#include "game/offers/OfferBase.h"
#include "game/offers/OfferItem.h"
#include "game/offers/OffersController.h"
#include "game/offers/ProgressionOffer.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"

using engine::AnalyticsSinkStandIn;
using engine::DateTime;

namespace {

class OffersGame : public testing_support::GameFixture {
protected:
    engine::Prefs& prefs() { return app->prefs(); }
    // The device's local clock reads `local`, in a zone `zoneHours` from UTC.
    static void setLocal(DateTime local, int zoneHours = 0) {
        engine::Clocks::SetZoneOffsetSeconds(zoneHours * 3600);
        // UTC is the local time less the zone: 12:00 with zoneHours 3 is set as 09:00 UTC.
        engine::Clocks::SetUtcNow(DateTime(local.AddHours(-zoneHours).Ticks(), engine::DateTimeKind::Utc));
    }
};

OfferItem gems(int count) {
    return OfferItem(ItemType::Gem, "", count, false);
}

// Three tiers: a free one, a real-money one and a video one. The free one's item line is not the
// tier's to grant.
Item chest;
// The id becomes part of the stored keys, such as TIER_P1[0]_CLAIMED for the first tier. Each
// claim raises the offer rate by buyRate, so by 3 here.
void threeTiers(ProgressionOffer& offer) {
    offer.id = "P1";
    offer.buyRate = 3;
    // Sits between two currency lines: a claim of this tier reports Gem 10 and Coin 5, and no
    // entry for the chest.
    OfferItem itemLine;
    itemLine.item = &chest;
    offer._tiersData = {
        TierData(Price(), {gems(10), itemLine, OfferItem(ItemType::Coin, "", 5, false)}, ""),
        TierData(Price::CreateRealMoneyPrice(OfferIAPId::offer10), {gems(20)}, ""),
        TierData(Price(PriceType::Ads, OfferIAPId::offer1, 2), {gems(1)}, ""),
    };
}

std::vector<TierStatus> statuses(ProgressionOffer& offer) {
    std::vector<TierStatus> out;
    for (auto& t : offer.Tiers()) out.push_back(t->Status());
    return out;
}

TEST_F(OffersGame, TiersOpenOneAfterAnotherAndEachClaimPaysAndCounts) {
    boot();
    using S = TierStatus;
    // Each grant becomes one string of type, amount and source, with "bought" at the end when it
    // was purchased, so a single comparison checks both content and order.
    std::vector<std::string> added;
    auto sub = Currency::Added().Subscribe([&](ItemType t, int c, const std::string& src, bool purchased) {
        added.push_back(ItemTypeNames::ToString(t) + " " + std::to_string(c) + " " + src +
                        (purchased ? " bought" : ""));
    });
    std::vector<int> rates;
    auto rateSub = OffersController::OfferRateChanged().Subscribe([&](int r) { rates.push_back(r); });

    ProgressionOffer offer;
    threeTiers(offer);
    int claimedEvents = 0, ended = 0;
    auto claimedSub = offer.Claimed.Subscribe([&](Tier&) { ++claimedEvents; });
    auto endSub = offer.Deactivated.Subscribe([&](OfferBase&) { ++ended; });
    EXPECT_EQ(statuses(offer), (std::vector<S>{S::Available, S::Unavailable, S::Unavailable}));

    // Setting the status to Claimed is the claim itself: it pays the tier, stores the flag and
    // makes the next tier Available.
    offer.Tiers()[0]->Status(S::Claimed);
    EXPECT_EQ(statuses(offer), (std::vector<S>{S::Claimed, S::Available, S::Unavailable}));
    EXPECT_EQ(prefs().GetInt("TIER_P1[0]_CLAIMED", 0), 1);
    offer.Tiers()[0]->Status(S::Claimed);  // claimed already: nothing more
    offer.buy(true, false);                // the next Available tier: the real-money one
    EXPECT_EQ(added,
              (std::vector<std::string>{"Gem 10 free_tier", "Coin 5 free_tier", "Gem 20 offer10 bought"}));
    // Two claims at 3 each give 3 and then 6. Had the repeated claim counted, a third entry would
    // stand here.
    EXPECT_EQ(rates, (std::vector<int>{3, 6}));
    EXPECT_EQ(prefs().GetInt("OFFER_RATE", 0), 6);
    EXPECT_EQ(claimedEvents, 2);
    EXPECT_EQ(ended, 0);

    // the offer shown in the popup: its last claim ends it, and the popup slides out a second later
    OfferBase::instance(&offer);
    UIController::showPopup("OfferPopup");
    app->advance(1);
    offer.buy(true, false);
    EXPECT_EQ(added.back(), "Gem 1 video_tier");
    EXPECT_EQ(ended, 1);
    // The offer has ended with the claim itself; only the popup waits. It is still active 0.9
    // seconds later and gone by 1.4.
    app->advance(0.9);
    EXPECT_TRUE(UIController::popups().find("OfferPopup")->gameObject()->activeSelf());
    app->advance(0.5);
    EXPECT_FALSE(UIController::popups().find("OfferPopup")->gameObject()->activeSelf());
    // The static pointer must not outlive the offer, which is a local of this test.
    OfferBase::instance(nullptr);
    EXPECT_EQ(offer.Status(), OfferStatus::Finished);
    EXPECT_EQ(prefs().GetInt("OFFER_P1_CELL_ID", 0), 100);
    offer.buy(true, false);  // nothing left to claim
    // Still four grants: two from the free tier and one from each of the others.
    EXPECT_EQ(added.size(), 4u);
    app->runFrames(1);
    std::vector<long long> tierIds;
    for (auto& e : AnalyticsSinkStandIn::current().events)
        if (e.name == "ProgressionOfferClaimed") {
            EXPECT_EQ(e.param("OfferId")->asText(), "P1");
            tierIds.push_back(e.param("TierId")->asInteger());
        }
    // Tier ids are positions counted from zero, here in the order of the claims.
    EXPECT_EQ(tierIds, (std::vector<long long>{0, 1, 2}));
}

TEST_F(OffersGame, AStoredClaimOfALaterTierStandsAlone) {
    boot();
    using S = TierStatus;
    // Written before the offer exists, under the key that a claim of the third tier uses. The tier
    // reads Claimed from it, but the two before it are not taken as claimed, and the first is
    // still the one to buy.
    prefs().SetInt("TIER_P1[2]_CLAIMED", 1);
    ProgressionOffer offer;
    threeTiers(offer);
    EXPECT_EQ(statuses(offer), (std::vector<S>{S::Available, S::Unavailable, S::Claimed}));
}

TEST_F(OffersGame, TheOfferRateIsStoredAndAPurchaseFindsItsOfferById) {
    boot();
    std::vector<int> rates;
    auto rateSub = OffersController::OfferRateChanged().Subscribe([&](int r) { rates.push_back(r); });
    EXPECT_EQ(OffersController::offerRate(), 0);
    OffersController::offerRate(4);
    EXPECT_EQ(rates, (std::vector<int>{4}));

    ProgressionOffer offer;
    threeTiers(offer);
    offer.cellId(7);
    ASSERT_NE(OffersController::instance(), nullptr);
    OffersController::instance()->buyOffer("P1", true, false);  // not listed yet: nothing
    EXPECT_FALSE(OffersController::offerOnCell(7, GameMode::Regular));
    OffersController::offers().push_back(&offer);
    EXPECT_TRUE(OffersController::offerOnCell(7, GameMode::Regular));
    // The cell alone is not enough: the game mode has to match as well.
    EXPECT_FALSE(OffersController::offerOnCell(7, GameMode::Event));
    EXPECT_FALSE(OffersController::offerOnCell(8, GameMode::Regular));
    OffersController::instance()->buyOffer("P2", true, false);
    EXPECT_EQ(offer.Tiers()[0]->Status(), TierStatus::Available);
    OffersController::instance()->buyOffer("P1", true, false);
    EXPECT_EQ(offer.Tiers()[0]->Status(), TierStatus::Claimed);
    // The list holds a pointer to this test's local offer, so it is emptied before the game
    // restarts.
    OffersController::offers().clear();

    restart();
    EXPECT_EQ(OffersController::offerRate(), 7);  // 4, then the claimed tier's 3

    // a rate at the top of its range stays there as the next claim adds to it
    OffersController::offerRate(std::numeric_limits<int>::max() - 1);
    ProgressionOffer again;
    threeTiers(again);
    again.id = "P3";  // P1's first tier is claimed already
    again.Tiers()[0]->Status(TierStatus::Claimed);
    // One below the maximum plus 3 would pass the range by 2. The rate stops at the maximum, in
    // memory and in the prefs, and does not wrap round to a negative number.
    EXPECT_EQ(OffersController::offerRate(), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs().GetInt("OFFER_RATE", 0), std::numeric_limits<int>::max());
}

TEST_F(OffersGame, ASaleSwitchMakesTheTiersAgainWithTheSaleAmounts) {
    start();
    // Ten seconds before midnight as the scene loads, so both offers are first read outside the
    // sale and the 12 seconds advanced below carry the clock into 22 November.
    setLocal(DateTime(2021, 11, 21, 23, 59, 50));
    ASSERT_TRUE(runUntilScene("0_Main"));
    ProgressionOffer offer, special;
    threeTiers(offer);
    threeTiers(special);
    special.IsBlackFridaySpecial(true);
    EXPECT_EQ(offer.Tiers()[0]->Data().Items()[0].count, 10);
    EXPECT_EQ(special.Tiers()[0]->Data().Items()[0].count, 10);
    int modified = 0;
    auto modifiedSub = offer.Modified.Subscribe([&] { ++modified; });

    app->advance(12);  // the sale starts
    ASSERT_TRUE(BlackFriday::Instance().IsActive());
    // One switch gives one notice, however many frames pass after it.
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(offer.Tiers()[0]->Data().Items()[0].count, 13);
    EXPECT_EQ(offer.Tiers()[0]->Data().Items()[2].count, 5);  // coins as they are
    // a sale-only offer grants its amounts as they are
    EXPECT_EQ(special.Tiers()[0]->Data().Items()[0].count, 10);
}

TEST_F(OffersGame, CapsuleRewardsFlyToThePlacesTheWindowRecordedFirst) {
    boot();
    EXPECT_EQ(GashaponUI::GetFlyPos(ItemType::Coin).x, 0);
    GashaponUI::recordFlyPositions({100, 10}, {200, 20}, {300, 30}, {400, 40}, {500, 50});
    // This second recording has to be ignored; if it were kept, the positions below would come
    // from the nines.
    GashaponUI::recordFlyPositions({9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9});
    // The first four places are met 50 to the left of where they were recorded, so coins recorded
    // at 100 fly to 50 and gems recorded at 400 fly to 350. Event energy shares the gems' place,
    // the toolbox takes the fifth place unshifted, and y is left as recorded.
    struct Case {
        ItemType type;
        float x, y;
    } cases[] = {{ItemType::Coin, 50, 10},           {ItemType::GashaponTicket, 150, 20},
                 {ItemType::GashaponPiece, 250, 30}, {ItemType::Gem, 350, 40},
                 {ItemType::EventEnergy, 350, 40},   {ItemType::Toolbox, 500, 50}};
    for (auto& c : cases) {
        auto p = GashaponUI::GetFlyPos(c.type);
        EXPECT_EQ(p.x, c.x) << ItemTypeNames::ToString(c.type);
        EXPECT_EQ(p.y, c.y) << ItemTypeNames::ToString(c.type);
    }
}

}  // namespace
