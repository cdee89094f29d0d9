/*
 * Checks what the player sees of an offer: the regular popup, the popup with tiers and the
 * carousel in the shop. The tests activate offers from the game's content, open a view, tap its
 * buttons and compare the texts and visible parts with the offer's state and the currency. Views
 * are found by paths of object names, so renaming a node in a layout breaks these tests even if
 * the game still works. Time has to advance between steps, because popups, purchases and
 * countdowns need frames to finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/economy/Currency.h"
#include "game/economy/ShopController.h"
#include "game/offers/BlackFriday.h"
#include "game/offers/Offer.h"
#include "game/offers/OfferExtensions.h"
#include "game/offers/OffersController.h"
#include "game/offers/ProgressionOffer.h"
#include "game/offers/TiersPovider.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

using engine::DateTime;

namespace {

bool shown(const char* popup) {
    Popup* p = UIController::popups().find(popup);
    return p && p->gameObject()->activeSelf();
}

class OfferViews : public testing_support::GameFixture {
protected:
    static OfferBase* content(const std::string& id) {
        for (OfferBase* o : OffersController::offers())
            if (o->id == id) return o;
        return nullptr;
    }
    // The popup must be registered, while a wrong path inside it gives null.
    static engine::GameObject* in(const char* popup, const std::string& path) {
        return UIController::popups().find(popup)->gameObject()->child(path);
    }
    static std::string text(const char* popup, const std::string& path) {
        engine::GameObject* go = in(popup, path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        // The marker names the path, so a failed comparison tells a missing node from a wrong
        // text.
        return t ? t->text : "<none at " + path + ">";
    }
    // The texts of the shown line views under a content's "Items".
    static std::vector<std::string> lines(const char* popup, const std::string& items) {
        std::vector<std::string> out;
        engine::GameObject* go = in(popup, items);
        if (!go) return out;
        // Hidden line views are skipped, since they are not part of what the player sees.
        for (auto& line : go->children())
            if (line->activeSelf()) out.push_back(line->child("Count")->GetComponent<engine::Text>()->text);
        return out;
    }
    OfferBase* running(const std::string& id) {
        OfferBase* o = content(id);
        // EXPECT is used because a fatal assertion cannot stand in a function that returns a
        // value; hence the null check on the next line. An inactive offer is activated directly,
        // without waiting for its task or rate.
        EXPECT_NE(o, nullptr) << id;
        if (o && o->Status() != OfferStatus::Active) o->activate();
        return o;
    }
};

// The clock starts two seconds before the sale, so one popup can be checked on both sides of its
// start without being reopened.
TEST_F(OfferViews, ThePopupShowsTheOffersGoodsPricesAndSaleAndTheSaleBannerWhenTheSaleStarts) {
    start();
    engine::Clocks::SetZoneOffsetSeconds(0);
    engine::Clocks::SetUtcNow(DateTime(2021, 11, 21, 23, 59, 58, engine::DateTimeKind::Utc));
    ASSERT_TRUE(runUntilScene("0_Main"));
    OfferExtensions::Show(running("Offer_Starter"));
    app->advance(0.5);
    ASSERT_TRUE(shown("OfferPopup"));
    EXPECT_EQ(text("OfferPopup", "Tween/Offer/Title"), "Starter pack");
    EXPECT_EQ(text("OfferPopup", "Tween/Offer/Sale/Text"), "x5");
    EXPECT_EQ(text("OfferPopup", "Tween/Offer/OldPrice"), "￥5");  // the row's 1 yuan times its sale value
    EXPECT_EQ(text("OfferPopup", "Tween/Offer/Tier/PurchaseButton/Container/PayButton/Text"), "￥1");
    EXPECT_EQ(lines("OfferPopup", "Tween/Offer/Items"), (std::vector<std::string>{"50", "200", "x2"}));
    EXPECT_FALSE(in("OfferPopup", "Tween/Offer/BlackFridayInfo")->activeSelf());

    app->advance(3);  // the sale starts while it shows
    ASSERT_TRUE(BlackFriday::Instance().IsActive());
    EXPECT_TRUE(in("OfferPopup", "Tween/Offer/BlackFridayInfo")->activeSelf());
    // The 50 gems rise by three tenths to 65, while the coins and the item line stay as they were.
    // The open popup has to refresh itself, as nothing shows it again.
    EXPECT_EQ(lines("OfferPopup", "Tween/Offer/Items"), (std::vector<std::string>{"65", "200", "x2"}));
    auto* gemsText = in("OfferPopup", "Tween/Offer/Items/Line1/Count")->GetComponent<engine::Text>();
    auto* coinsText = in("OfferPopup", "Tween/Offer/Items/Line2/Count")->GetComponent<engine::Text>();
    EXPECT_NE(gemsText->color, coinsText->color);  // the raised line in the sale's colour

    // a sale-only offer shows its percentage and no banner
    UIController::hidePopup("OfferPopup");
    app->advance(0.5);
    OfferExtensions::Show(running("Offer_BigChest"));
    app->advance(0.5);
    EXPECT_EQ(text("OfferPopup", "Tween/Offer/Sale/Text"), "50%");
    EXPECT_FALSE(in("OfferPopup", "Tween/Offer/BlackFridayInfo")->activeSelf());
    // the header's X closes it over the room
    ASSERT_TRUE(testing_support::tapObject(*app, in("OfferPopup", "Tween/Header/CloseButton")));
    app->advance(0.5);
    EXPECT_FALSE(shown("OfferPopup"));
    EXPECT_FALSE(shown("OfferClosePopup"));
}

// Four tiers are taken in order, and a tier stays locked until the one before it is claimed. The
// first two go through the buttons, the last two through buy(), and the offer finishes with the
// fourth.
TEST_F(OfferViews, TheTieredPopupClaimsAFreeTierThenPaysForTheNextAndClosesAfterTheLast) {
    boot();
    app->advance(1.5);
    auto* tiered = dynamic_cast<ProgressionOffer*>(running("Offer_Tiered"));
    ASSERT_NE(tiered, nullptr);
    OfferExtensions::Show(tiered);
    app->advance(0.5);
    ASSERT_TRUE(shown("ProgressionOfferPopup"));
    // The rows are read afresh on each call because a claimed one disappears. Index 0 is therefore
    // the next tier to claim, not a fixed one.
    auto rows = [&] {
        std::vector<engine::GameObject*> out;
        for (auto& row : in("ProgressionOfferPopup", "Tween/Tiers")->children())
            if (row->activeSelf()) out.push_back(row.get());
        return out;
    };
    ASSERT_EQ(rows().size(), 4u);
    auto* progress = in("ProgressionOfferPopup", "Tween/Progress")->GetComponent<engine::Slider>();
    EXPECT_EQ(progress->value(), 0);
    EXPECT_EQ(progress->maxValue(), 4);
    auto button = [](engine::GameObject* row, const char* name) {
        return row->child(std::string("Container/PurchaseButton/Container/") + name);
    };
    EXPECT_TRUE(button(rows()[0], "FreeButton")->activeSelf());
    // the paid tier opens after the first, and cannot be paid for before
    EXPECT_TRUE(rows()[1]->child("Container/PurchaseButton/Locked")->activeSelf());
    // The lock is more than a picture: the button under it must refuse taps as well.
    EXPECT_FALSE(button(rows()[1], "PayButton")->GetComponent<engine::Button>()->interactable);

    const int gems = Currency::GetValue(ItemType::Gem), coins = Currency::GetValue(ItemType::Coin);
    ASSERT_TRUE(testing_support::tapObject(*app, button(rows()[0], "FreeButton")));
    // The currency is added on the tap itself; the wait that follows is for the row to fly off.
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), gems + 20);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + 100);
    app->advance(2);  // it flies its goods and goes
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_EQ(progress->value(), 1);
    EXPECT_FALSE(rows()[0]->child("Container/PurchaseButton/Locked")->activeSelf());
    EXPECT_EQ(button(rows()[0], "PayButton/Text")->GetComponent<engine::Text>()->text, "￥30");

    ASSERT_TRUE(testing_support::tapObject(*app, button(rows()[0], "PayButton")));
    EXPECT_EQ(engine::PublisherSdkStandIn::current().orders.back().payId, 206);
    app->advance(3);
    // The total counts both claims: 20 from the free tier and 300 from the paid one.
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), gems + 320);
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(OffersController::offerRate(), 8);  // two claims of 4

    for (int claim = 0; claim < 2; ++claim) tiered->buy(true, false);
    app->advance(3);
    EXPECT_EQ(tiered->Status(), OfferStatus::Finished);
    EXPECT_FALSE(shown("ProgressionOfferPopup"));
}

// The shop's carousel: the running offers of the board one page at a time, from the first in the
// offers' order, with arrows to the others; with none running it takes no room.
TEST_F(OfferViews, TheShopsCarouselShowsTheRunningOffersOnePageAtATime) {
    boot();
    app->advance(1.5);
    const std::string list = "Tween/Scroll View/Viewport/Content/";
    auto section = [&](const char* name) { return in("ShopPopup", list + name); };
    auto height = [&](const char* name) { return section(name)->transform().sizeDelta.y; };
    // Gives the top edge whatever the pivot: a section 640 high with its pivot in the middle has
    // its top 320 above its anchored position. Sections with different pivots can then be
    // compared.
    auto top = [&](const char* name) {
        auto& t = section(name)->transform();
        return t.anchoredPosition.y + t.sizeDelta.y * (1 - t.pivot.y);
    };
    auto arrow = [&](const char* name) { return section("OffersContent")->child(name); };
    ShopController::showShop();
    app->advance(1);
    ASSERT_TRUE(shown("ShopPopup"));
    EXPECT_FALSE(section("OffersContent")->activeSelf());
    // Measured with no offer running, this is the place the carousel must take over later.
    const float energyTop = top("EnergyContent");
    UIController::hidePopup("ShopPopup");
    app->advance(1);

    for (const char* id : {"Offer_Starter", "Offer_Energy", "Offer_Tiered"}) running(id);
    ShopController::showShop();
    app->advance(1);
    EXPECT_EQ(height("OffersContent"), 640);
    // The energy section moves down by the carousel's height of 640 and a gap of 20.
    EXPECT_EQ(top("EnergyContent"), energyTop - 640 - 20) << "the sections below make room for it";
    EXPECT_EQ(top("OffersContent"), energyTop);
    const std::string page = list + "OffersContent/OfferContent/Offer/";
    EXPECT_EQ(text("ShopPopup", page + "Title"), "Starter pack");
    EXPECT_EQ(OfferBase::instance(), content("Offer_Starter")) << "what its pay button buys";
    EXPECT_FALSE(arrow("PrevButton")->activeSelf());
    ASSERT_TRUE(arrow("NextButton")->activeSelf());

    // The page turns within the tap, so the texts are compared without advancing time.
    ASSERT_TRUE(testing_support::tapObject(*app, arrow("NextButton")));
    EXPECT_EQ(text("ShopPopup", page + "Title"), "Energy boost");
    EXPECT_EQ(lines("ShopPopup", page + "Items"), (std::vector<std::string>{"100", "30"}));
    ASSERT_TRUE(testing_support::tapObject(*app, arrow("NextButton")));
    EXPECT_EQ(text("ShopPopup", page + "Title"), "Step by step");
    // The last page has no way forward and the first had no way back, so the pages do not wrap
    // around.
    EXPECT_FALSE(arrow("NextButton")->activeSelf());
    ASSERT_TRUE(arrow("PrevButton")->activeSelf());
    // the tiered offer's page opens its steps over the shop, and they close back to it
    ASSERT_TRUE(testing_support::tapObject(*app, in("ShopPopup", page + "OpenButton")));
    app->advance(0.6);
    ASSERT_TRUE(shown("ProgressionOfferPopup"));
    ASSERT_TRUE(testing_support::tapObject(*app, in("ProgressionOfferPopup", "Tween/Header/CloseButton")));
    app->advance(0.6);
    EXPECT_FALSE(shown("ProgressionOfferPopup"));
    EXPECT_FALSE(shown("OfferClosePopup"));
    EXPECT_TRUE(shown("ShopPopup"));
    // Going back lands on the second page, which shows that the carousel kept its place while the
    // steps were open over it.
    ASSERT_TRUE(testing_support::tapObject(*app, arrow("PrevButton")));
    EXPECT_EQ(text("ShopPopup", page + "Title"), "Energy boost");
}

// Bought from its page, an offer gives its goods and the carousel moves on; one that runs out while
// the shop is open leaves it, and the sections below close up.
TEST_F(OfferViews, AnOfferBoughtOrRunOutLeavesTheShopsCarousel) {
    boot();
    app->advance(1.5);
    for (const char* id : {"Offer_Starter", "Offer_Energy"}) running(id);
    const std::string list = "Tween/Scroll View/Viewport/Content/";
    const std::string page = list + "OffersContent/OfferContent/Offer/";
    ShopController::showShop();
    app->advance(1);
    ASSERT_EQ(text("ShopPopup", page + "Title"), "Starter pack");
    const int gems = Currency::GetValue(ItemType::Gem), coins = Currency::GetValue(ItemType::Coin);
    // The purchase goes through the page's own button, so it also covers the carousel having made
    // this offer the current one.
    ASSERT_TRUE(testing_support::tapObject(
        *app, in("ShopPopup", page + "Tier/PurchaseButton/Container/PayButton")));
    EXPECT_EQ(engine::PublisherSdkStandIn::current().orders.back().payId, 201);
    app->advance(3);
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), gems + 50);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + 200);
    EXPECT_EQ(content("Offer_Starter")->Status(), OfferStatus::Finished);
    // Buying ends the offer but must leave the shop open. With one offer left, both arrows go.
    EXPECT_TRUE(shown("ShopPopup"));
    EXPECT_EQ(text("ShopPopup", page + "Title"), "Energy boost");
    EXPECT_FALSE(in("ShopPopup", list + "OffersContent/PrevButton")->activeSelf());
    EXPECT_FALSE(in("ShopPopup", list + "OffersContent/NextButton")->activeSelf());

    // The clock jumps instead of the game running for two hours: the countdown follows the clock,
    // and the short advance lets the game notice.
    engine::Clocks::SetUtcNow(engine::Clocks::UtcNow().AddHours(2));
    app->advance(1.5);
    EXPECT_EQ(content("Offer_Energy")->Status(), OfferStatus::Finished);
    EXPECT_FALSE(in("ShopPopup", list + "OffersContent")->activeSelf());
    auto& energy = in("ShopPopup", list + "EnergyContent")->transform();
    // The top edge is worked out from the pivot, as in the test above. It lies 20 below the top of
    // the list, the same size as the gap between sections, so no empty space is left for the
    // carousel.
    EXPECT_EQ(energy.anchoredPosition.y + energy.sizeDelta.y * (1 - energy.pivot.y), -20)
        << "the energy leads the list again";
}

}  // namespace
