#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/toolkit/GComponent.h"
#include "game/economy/ChargeCounter.h"
#include "game/economy/Currency.h"
#include "game/economy/EnergyProduct.h"
#include "game/economy/ShopController.h"
#include "game/liveops/EventController.h"
#include "game/core/L.h"
#include "game/progression/RoomUI.h"
#include "game/ui/Badge.h"
#include "game/ui/RewardPopup.h"
#include "tests/game/ui/MainUiFixture.h"
#include "tests/support/PackageWindows.h"
#include "tests/support/UiInput.h"

using engine::DateTime;
using engine::GameObject;
using engine::PublisherSdkStandIn;

namespace {

// The clock starts at 10:00 with a zone offset of 0, far from midnight, so the few seconds a test
// runs cannot turn the day by themselves.
class ShopTest : public ui_test::MainUiTest {
protected:
    void SetUp() override {
        start();
        engine::Clocks::SetZoneOffsetSeconds(0);
        engine::Clocks::SetUtcNow(DateTime(2026, 1, 5, 10, 0, 0, engine::DateTimeKind::Utc));
        ASSERT_TRUE(runUntilScene("0_Main"));
        app->advance(1);
    }
    // The two shops share one layout path, so the popup's name is enough to aim these helpers at
    // either.
    static GameObject* content(const std::string& shop = "ShopPopup") {
        return object(shop)->child("Tween/Scroll View/Viewport/Content");
    }
    static std::string text(GameObject* at, const std::string& path) {
        GameObject* go = at ? at->child(path) : nullptr;
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // The first active object of that name under `from`.
    static GameObject* find(GameObject* from, const std::string& name) {
        // A depth-first search that skips inactive branches whole, so a hidden Plus or button is
        // not found. Taking null lets calls nest: a missing counter gives a null result rather
        // than a crash.
        if (!from || !from->activeInHierarchy()) return nullptr;
        if (from->name() == name) return from;
        for (const auto& c : from->children())
            if (GameObject* hit = find(c.get(), name)) return hit;
        return nullptr;
    }
    // Whether the whole section shows in the shop's viewport.
    static bool inView(const std::string& section, const std::string& shop = "ShopPopup") {
        const engine::Rect viewport = content(shop)->parent()->transform().worldRect();
        const engine::Rect r = content(shop)->child(section)->transform().worldRect();
        // One unit of slack at either edge absorbs rounding; a section that is cut off by more
        // does not count.
        return r.y >= viewport.y - 1 && r.y + r.height <= viewport.y + viewport.height + 1;
    }
    // How far the content is scrolled down.
    static float scrolled(const std::string& shop = "ShopPopup") {
        // 0 is the top of the list, and the value grows as later sections come up.
        return content(shop)->transform().anchoredPosition.y;
    }
    bool tap(GameObject* go) { return testing_support::tapObject(*app, go); }
    static int gems() { return Currency::GetValue(ItemType::Gem); }
    static int coins() { return Currency::GetValue(ItemType::Coin); }
    static int energy() { return Currency::GetValue(ItemType::Energy); }
    static int sent(const std::string& name, const std::string& key, const std::string& value) {
        int n = 0;
        // The key is looked for before at() reads it, because at() throws on a missing key and
        // events of one name need not carry the same parameters.
        for (const auto& e : PublisherSdkStandIn::current().events)
            if (e.name == name && e.params.count(key) && e.params.at(key) == value) ++n;
        return n;
    }
};

TEST_F(ShopTest, TheHeaderOpensTheShopOnTheSectionItsCounterSells) {
    GameObject* room = RoomUI::instance()->gameObject();
    // Each counter has a Plus of its own, so the counter is found first and the button under it.
    ASSERT_TRUE(tap(find(find(room, "CoinsCurrency"), "Plus")));
    app->advance(1.0 / 60);
    ASSERT_TRUE(open("ShopPopup"));
    // About 0.22 seconds into a scroll of half a second: past the start, not yet at the 340 where
    // the coins section stops.
    app->advance(0.2);
    EXPECT_GT(scrolled(), 0);
    EXPECT_LT(scrolled(), 330) << "it scrolls there in half a second";
    app->advance(0.5);
    EXPECT_NEAR(scrolled(), 340, 1) << "the coins at the top";
    EXPECT_TRUE(inView("CoinsContent"));

    ShopController::showShop("Gems");  // while it is open: it only scrolls
    app->advance(0.7);
    EXPECT_TRUE(inView("GemsContent"));
    EXPECT_TRUE(inView("GiftContent")) << "the last sections rise as far as the list goes";
    // Kept from when the scroll has ended, to compare exactly: a list pushed past its end would
    // slide back in the next half second.
    const float end = scrolled();
    app->advance(0.5);
    EXPECT_EQ(scrolled(), end) << "and stay: nothing springs back";
    ShopController::showShop("");
    app->advance(0.7);
    EXPECT_EQ(scrolled(), 0) << "anything else is the top";
    ASSERT_TRUE(tap(object("ShopPopup")->child("Tween/Header/CloseButton")));
    app->advance(0.6);
    EXPECT_FALSE(open("ShopPopup"));

    ASSERT_TRUE(tap(find(find(room, "GemsCurrency"), "Plus")));
    app->advance(0.8);
    EXPECT_TRUE(inView("GemsContent"));
    ASSERT_TRUE(tap(object("ShopPopup")->child("Tween/Header/CloseButton")));
    app->advance(0.6);

    ASSERT_TRUE(tap(find(find(room, "EnergyCurrency"), "Plus")));
    app->advance(0.6);
    EXPECT_TRUE(open("EnergyPopup"));
    // with energy left it offers more rather than saying the energy is out
    GameObject* energyPanel = object("EnergyPopup")->child("Tween/WithVip/Energy");
    EXPECT_EQ(text(energyPanel, "Text"), "More energy");
    ASSERT_TRUE(tap(object("EnergyPopup")->child("Tween/Header/CloseButton")));
    app->advance(0.6);
    Currency::SetValue(ItemType::Energy, 0);
    ASSERT_TRUE(tap(find(find(room, "EnergyCurrency"), "Plus")));
    app->advance(0.6);
    // The pointer taken before the popup closed still serves: closing hides the object, and
    // opening it again rewrites the label.
    EXPECT_EQ(text(energyPanel, "Text"), "Out of energy");
}

TEST_F(ShopTest, AFingerScrollsTheShopDownToItsLastSection) {
    ShopController::showShop();
    app->advance(0.8);
    const engine::Vector2 from = testing_support::centreOf(*content()->child("CoinsContent"));
    // One drag of 900 may not reach the end, so four follow each other, up to 3600 in all, with a
    // second after each for the list to settle.
    for (int i = 0; i < 4; ++i) {
        testing_support::drag(*app, from, from + engine::Vector2{0, 900}, 20);
        app->advance(1);
    }
    EXPECT_GT(scrolled(), 1500);
    EXPECT_TRUE(inView("GiftContent")) << "the list stops at its end";
}

TEST_F(ShopTest, DuringTheEventTheEventShopOpensAndItsEnergyIsTheEvents) {
    ShopController::showShop();
    app->advance(0.8);
    EXPECT_FALSE(content()->child("EnergyContent/Energy100/EventIcon")->activeSelf());
    UIController::hidePopup("ShopPopup");
    app->advance(0.6);

    EventController::instance()->activateEventVars();
    ShopController::showShop("Coins");
    app->advance(0.8);
    EXPECT_TRUE(open("ShopEventPopup"));
    EXPECT_FALSE(open("ShopPopup"));
    EXPECT_NEAR(scrolled("ShopEventPopup"), 340, 1);
    EXPECT_TRUE(content("ShopEventPopup")->child("EnergyContent/Energy100/EventIcon")->activeSelf());
    // A section the event shop lacks is absent from its tree, not merely switched off.
    EXPECT_EQ(content("ShopEventPopup")->child("FreeCoinsContent"), nullptr) << "no free coins, sale or daily products";
}

TEST_F(ShopTest, FreeCoinsPayTwoVideosOnceEachThenWaitAndLeaveNoGapWithoutAVideo) {
    ShopController::showShop("FreeCoins");
    app->advance(0.8);
    GameObject* section = content()->child("FreeCoinsContent");
    EXPECT_TRUE(inView("FreeCoinsContent"));
    GameObject* watch = section->child("FreeCoins/Watch");
    const int before = coins();
    ASSERT_TRUE(tap(watch));
    // The result is ignored: the coins below rise by 60 once, and one event is reported, so the
    // second tap started no other video.
    tap(watch);  // again while the video plays
    app->advance(3);
    EXPECT_EQ(coins(), before + 60);
    EXPECT_EQ(sent("self_shop", "video_coins", "free_coins_1"), 1);
    ASSERT_TRUE(open("FreeCoins1Popup"));
    EXPECT_FALSE(watch->activeSelf()) << "the wait shows in its place";
    EXPECT_TRUE(section->child("FreeCoins/Wait")->activeSelf());
    // The wait is four hours and a few seconds of it have gone, so 3 hours 59 minutes and some
    // seconds remain, shown without the seconds. The unit letters come from the language table,
    // which keeps the check free of the language.
    EXPECT_EQ(text(section, "FreeCoins/Wait/Time"), "3" + L::s("h") + " 59" + L::s("m"));

    GameObject* more = object("FreeCoins1Popup")->child("Tween/WatchButton");
    ASSERT_TRUE(tap(more));
    app->advance(3);
    tap(more);  // on the popup as it goes
    app->advance(3);
    // The first video paid 60 and the second 90, which makes 150; the late tap adds nothing.
    EXPECT_EQ(coins(), before + 150);
    EXPECT_EQ(sent("self_shop", "video_coins", "free_coins_2"), 1);
    EXPECT_FALSE(open("FreeCoins1Popup"));
    ASSERT_TRUE(open("FreeCoins2Popup"));
    ASSERT_TRUE(tap(object("FreeCoins2Popup")->child("Tween/OkButton")));
    app->advance(0.6);
    EXPECT_FALSE(open("FreeCoins2Popup"));
    ASSERT_TRUE(tap(section->child("FreeCoins/Wait")));
    app->advance(3);
    EXPECT_EQ(coins(), before + 150) << "no video while the wait runs";

    // Four hours and one minute after the test's 10:00 start, just beyond the end of a wait that
    // began seconds after it.
    engine::Clocks::SetUtcNow(DateTime(2026, 1, 5, 14, 1, 0, engine::DateTimeKind::Utc));
    app->advance(0.5);
    EXPECT_TRUE(watch->activeSelf()) << "four hours later the next video pays";

    // no video to show: the section goes and the sale closes up in its place
    auto top = [](GameObject* go) {
        const auto& t = go->transform();
        // The top edge from the pivot: with y -100, height 200 and pivot 0.5 it is -100 + 200 *
        // 0.5 = 0. Tops are compared since two sections of different heights can have different
        // positions even at the same place.
        return t.anchoredPosition.y + t.sizeDelta.y * (1 - t.pivot.y);
    };
    const float at = top(section);
    ASSERT_TRUE(tap(object("ShopPopup")->child("Tween/Header/CloseButton")));
    app->advance(0.6);
    // Changed while the shop is closed, so the next showing decides anew whether the section
    // appears.
    PublisherSdkStandIn::current().ads["coin_mfzs"].ready = false;
    ShopController::showShop();
    app->advance(0.8);
    EXPECT_FALSE(section->activeSelf());
    EXPECT_EQ(top(content()->child("SaleContent")), at);
}

TEST_F(ShopTest, TheShopButtonCountsTheDailyProductsInStockAndOpensTheShop) {
    GameObject* button = find(RoomUI::instance()->gameObject(), "ShopButton");
    ASSERT_NE(button, nullptr);
    GameObject* badge = button->child("Badge");
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(text(button, "Badge/Text"), "3") << "the piggy bank, the two gems and the energy chest";
    ASSERT_TRUE(tap(button));
    app->advance(0.8);
    ASSERT_TRUE(open("ShopPopup"));
    EXPECT_EQ(scrolled(), 0);

    ShopController::showShop("Daily");
    app->advance(0.8);
    ASSERT_TRUE(tap(content()->child("DailyContent/Piggy/Buy")));
    app->advance(3);
    closeReward();
    EXPECT_EQ(text(button, "Badge/Text"), "2");

    EventController::instance()->activateEventVars();
    // The badge is refreshed by hand after the mode switch, so the check rests on what it counts,
    // not on when it updates.
    Badge::updateView(BadgeType::All);
    EXPECT_FALSE(badge->activeSelf()) << "nothing counts inside the event room";
}

TEST_F(ShopTest, EnergyForGemsSpendsThePriceItsButtonShowsOnceAndTheLabelMovesOn) {
    // 40 pays for the first three purchases: 5 leaves 35, 10 leaves 25, and after the day change
    // 10 leaves 15.
    Currency::SetValue(ItemType::Gem, 40);
    ShopController::showShop();
    app->advance(0.8);
    GameObject* cell = content()->child("EnergyContent/Energy100");
    const int energyBefore = energy();
    EXPECT_EQ(text(cell, "Price/Text"), "5");

    ASSERT_TRUE(tap(cell->child("Price")));
    tap(cell->child("Price"));  // a double tap lands on the reward popup
    EXPECT_EQ(gems(), 35);
    EXPECT_EQ(energy(), energyBefore + 100);
    EXPECT_EQ(RewardPopup::count(), 100);
    {
        // the cell's small picture shows at the popup's size, in its middle
        GameObject* holder = object("RewardPopup")->child("Tween/ImageTr");
        ASSERT_NE(holder->child(0), nullptr);
        const engine::Rect shown = holder->child(0)->transform().worldRect(), room = holder->transform().worldRect();
        EXPECT_NEAR(shown.width, room.width, 1);
        EXPECT_NEAR(shown.y, room.y, 1);
    }
    EXPECT_EQ(sent("self_shop", "energy", "ShopEnergy100"), 1);
    closeReward();
    EXPECT_EQ(text(cell, "Price/Text"), "10") << "the next purchase's price";

    ASSERT_TRUE(tap(cell->child("Price")));
    EXPECT_EQ(gems(), 25);
    closeReward();
    EXPECT_EQ(text(cell, "Price/Text"), "15");

    // the day turns while the shop shows: the label follows, and a tap buys at the price it shows
    engine::Clocks::SetUtcNow(DateTime(2026, 1, 6, 9, 0, 0, engine::DateTimeKind::Utc));
    app->advance(0.5);
    EXPECT_EQ(text(cell, "Price/Text"), "10") << "a new day starts one rung up";
    ASSERT_TRUE(tap(cell->child("Price")));
    EXPECT_EQ(gems(), 15);
    closeReward();

    // a price that moved without notice: the tap shows it instead of buying, the next tap buys at it
    Currency::SetValue(ItemType::Gem, 100);
    EnergyProduct::PriceCounter(4);  // 30
    // The label still shows the price from the last purchase, so this tap only redraws it to 30;
    // the second finds both equal and takes 100 down to 70.
    ASSERT_TRUE(tap(cell->child("Price")));
    EXPECT_EQ(gems(), 100) << "nothing is spent at a price the button did not show";
    EXPECT_EQ(text(cell, "Price/Text"), "30");
    ASSERT_TRUE(tap(cell->child("Price")));
    EXPECT_EQ(gems(), 70);
    closeReward();

    // short of gems: refused with the shop's message, and the shop shows its gems
    Currency::SetValue(ItemType::Gem, 3);
    const int energyNow = energy();
    ASSERT_TRUE(tap(cell->child("Price")));
    EXPECT_EQ(gems(), 3);
    EXPECT_EQ(energy(), energyNow);
    EXPECT_FALSE(open("RewardPopup"));
    EXPECT_EQ(toast(), "Not enough gems");
    app->advance(0.8);
    EXPECT_TRUE(inView("GemsContent"));
}

TEST_F(ShopTest, ACoinPackSpendsItsGemsAndGivesItsCoins) {
    Currency::SetValue(ItemType::Gem, 60);
    ShopController::showShop("Coins");
    app->advance(0.8);
    GameObject* coinsSection = content()->child("CoinsContent");
    struct Pack {
        const char* cell;
        const char* value;
        const char* price;
    } packs[] = {{"Coins_1", "200", "20"}, {"Coins_2", "550", "50"}, {"Coins_3", "1200", "100"}};
    // The labels of all three packs are read, though only the first two are tapped below. Reading
    // comes first, before a purchase or a refusal has changed the view.
    for (const Pack& p : packs) {
        EXPECT_EQ(text(coinsSection, std::string(p.cell) + "/Value"), p.value);
        EXPECT_EQ(text(coinsSection, std::string(p.cell) + "/Price/Text"), p.price);
    }

    const int coinsBefore = coins();
    ASSERT_TRUE(tap(coinsSection->child("Coins_1/Price")));
    EXPECT_EQ(gems(), 40);
    EXPECT_EQ(coins(), coinsBefore + 200);
    EXPECT_EQ(sent("self_shop", "coins", "coin200"), 1);
    closeReward();

    ASSERT_TRUE(tap(coinsSection->child("Coins_2/Price")));
    EXPECT_EQ(gems(), 40) << "50 is more than 40";
    EXPECT_EQ(coins(), coinsBefore + 200);
    EXPECT_EQ(toast(), "Not enough gems");
    app->advance(0.8);
    EXPECT_TRUE(inView("GemsContent"));
}

TEST_F(ShopTest, TenEnergyForAnAdArriveOnceWhateverTheTapsAndOnlyWhileAVideoIsReady) {
    ShopController::showShop();
    app->advance(0.8);
    GameObject* ad = content()->child("EnergyContent/EnergyAd");
    ASSERT_TRUE(ad->activeInHierarchy());
    const int before = energy();
    ASSERT_TRUE(tap(ad));
    // Both taps fall within one video, so the 10 energy and the single event show that it pays
    // once.
    tap(ad);  // again while the video plays
    app->advance(3);
    EXPECT_EQ(energy(), before + 10);
    EXPECT_EQ(RewardPopup::count(), 10);
    EXPECT_EQ(sent("self_shop", "video_energy", "ShopEnergy10"), 1);
    closeReward();

    // inside the event it is still story energy; only the statistics differ
    EventController::instance()->activateEventVars();
    ShopController::showShop();
    app->advance(0.8);
    // Read before the tap, to show below that the video leaves the event's own energy alone.
    const int eventEnergy = Currency::GetValue(ItemType::EventEnergy);
    ASSERT_TRUE(tap(content("ShopEventPopup")->child("EnergyContent/EnergyAd")));
    app->advance(3);
    // 20 counts both videos, the one in the story shop and this one.
    EXPECT_EQ(energy(), before + 20);
    EXPECT_EQ(Currency::GetValue(ItemType::EventEnergy), eventEnergy);
    EXPECT_EQ(sent("self_event", "energy_video", "1"), 1);
    closeReward();
    ASSERT_TRUE(tap(object("ShopEventPopup")->child("Tween/Header/CloseButton")));
    app->advance(0.6);

    // no video to show: the product is not offered
    PublisherSdkStandIn::current().ads["add_energy_mfzs"].ready = false;
    ShopController::showShop();
    app->advance(0.8);
    EXPECT_FALSE(content("ShopEventPopup")->child("EnergyContent/EnergyAd")->activeSelf());
}

TEST_F(ShopTest, TheEnergyPopupSellsAVideosEnergyAndGemsEnergyAndClosesAfterEither) {
    Currency::SetValue(ItemType::Gem, 20);
    const int before = energy();
    UIController::showPopup("EnergyPopup");
    app->advance(0.6);
    // Held through the whole test: the popup closes and opens again several times on the same
    // objects.
    GameObject* energyPanel = object("EnergyPopup")->child("Tween/WithVip/Energy");
    ASSERT_TRUE(tap(energyPanel->child("EnergyForAd")));
    app->advance(3);
    EXPECT_EQ(energy(), before + 10);
    EXPECT_FALSE(open("EnergyPopup"));

    UIController::showPopup("EnergyPopup");
    app->advance(0.6);
    // Still the first price: the energy from the video did not move it up. 20 less 5 then leaves
    // 15 gems, and 10 plus 100 makes the 110 energy.
    EXPECT_EQ(text(energyPanel, "Energy100/Price/Text"), "5");
    ASSERT_TRUE(tap(energyPanel->child("Energy100/Price")));
    app->advance(0.6);
    EXPECT_EQ(gems(), 15);
    EXPECT_EQ(energy(), before + 110);
    EXPECT_FALSE(open("EnergyPopup"));

    // short of gems it still closes, and the shop shows its gems
    Currency::SetValue(ItemType::Gem, 0);
    UIController::showPopup("EnergyPopup");
    app->advance(0.6);
    ASSERT_TRUE(tap(energyPanel->child("Energy100/Price")));
    app->advance(0.8);
    EXPECT_EQ(energy(), before + 110);
    EXPECT_FALSE(open("EnergyPopup"));
    EXPECT_TRUE(open("ShopPopup"));

    // The popup was closed by the last tap, so this showing is the first to meet the missing
    // video.
    PublisherSdkStandIn::current().ads["add_energy_mfzs"].ready = false;
    UIController::showPopup("EnergyPopup");
    app->advance(0.6);
    EXPECT_FALSE(energyPanel->child("EnergyForAd")->activeSelf()) << "no video ready";
}

}  // namespace
