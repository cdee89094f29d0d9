#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/board/StorageController.h"
#include "game/economy/CheatButton.h"
#include "game/economy/Currency.h"
#include "game/economy/GemIAP.h"
#include "game/economy/PurchaseButton.h"
#include "game/economy/ShopController.h"
#include "game/economy/ShopCustomGift.h"
#include "game/offers/Tier.h"
#include "tests/game/ui/MainUiFixture.h"
#include "tests/support/UiInput.h"

using engine::GameObject;

namespace {

// Readers over the main scene's shop popup. The popup object is there before it is first shown, so
// content() also serves tests that do not open it.
class ShopPacksTest : public ui_test::MainUiTest {
protected:
    static GameObject* content() { return object("ShopPopup")->child("Tween/Scroll View/Viewport/Content"); }
    static GameObject* pack(int n) { return content()->child("GemsContent/Gems_" + std::to_string(n)); }
    // A missing child, or one without a Text, gives a placeholder that matches no expected label,
    // so a wrong path fails the comparison instead of crashing; at itself has to exist.
    static std::string text(GameObject* at, const std::string& path) {
        GameObject* go = at->child(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // The amount views of a pack that show.
    static std::vector<std::string> shownViews(GameObject* cell) {
        std::vector<std::string> out;
        for (const char* v : {"Original", "FirstPurchase", "BlackFriday"})
            if (cell->child(v)->activeSelf()) out.push_back(v);
        return out;
    }
    static int gems() { return Currency::GetValue(ItemType::Gem); }
};

TEST_F(ShopPacksTest, APlayerBuysAGemPackAndSeesTheGemsArriveAndTheBonusGo) {
    ShopController::showShop("Gems");
    app->advance(0.6);
    ASSERT_TRUE(open("ShopPopup"));
    const engine::Rect viewport = content()->parent()->transform().worldRect();
    for (const char* section : {"GemsContent", "GiftContent"}) {
        const engine::Rect r = content()->child(section)->transform().worldRect();
        EXPECT_TRUE(r.y >= viewport.y && r.y + r.height <= viewport.y + viewport.height) << section << " shows";
    }
    EXPECT_EQ(text(pack(1), "Price/Text"), "￥6");
    EXPECT_EQ(text(pack(6), "Price/Text"), "￥648");
    EXPECT_EQ(shownViews(pack(1)), std::vector<std::string>{"FirstPurchase"});
    EXPECT_EQ(text(pack(1), "FirstPurchase/Current"), "78");
    EXPECT_EQ(text(pack(1), "FirstPurchase/Original"), "60");
    EXPECT_EQ(text(pack(1), "FirstPurchase/Bonus/Text"), "+30%");
    EXPECT_FALSE(pack(1)->child("Tag")->activeSelf());
    EXPECT_TRUE(pack(3)->child("Tag")->activeSelf());
    EXPECT_EQ(text(pack(3), "Tag/Text"), "Popular");

    const int before = gems();
    ASSERT_TRUE(testing_support::tapObject(*app, pack(2)));
    ASSERT_EQ(engine::PublisherSdkStandIn::current().orders.size(), 1u);
    EXPECT_EQ(gems(), before) << "nothing before the pay service answers";
    app->advance(1.5);
    EXPECT_EQ(gems(), before + 429);  // 330 + 30 %
    EXPECT_TRUE(open("RewardPopup"));
    // Buying slot 2 ends the bonus for slots 1 and 2 while slot 3 keeps it, so the purchase counts
    // for the slots up to the bought one.
    EXPECT_EQ(shownViews(pack(1)), std::vector<std::string>{"Original"}) << "below the bought slot";
    EXPECT_EQ(shownViews(pack(2)), std::vector<std::string>{"Original"});
    EXPECT_EQ(text(pack(2), "Original/Current"), "330");
    EXPECT_EQ(shownViews(pack(3)), std::vector<std::string>{"FirstPurchase"});
}

TEST_F(ShopPacksTest, AGiftPackShowsItsRewardsAndABuyerGetsThemAll) {
    ShopController::showShop("Gift");
    app->advance(0.6);
    GameObject* gift = content()->child("GiftContent");
    EXPECT_EQ(text(gift, "Title"), "Weekend pack");
    // This yen sign is a different character from the wide one on the gem packs, and the
    // comparison is exact.
    EXPECT_EQ(text(gift, "BuyButton/Text"), "¥18");
    EXPECT_EQ(text(gift, "Item_1/Count"), "x120");
    EXPECT_EQ(text(gift, "Item_2/Count"), "15 min") << "3 units of infinite energy, 5 minutes each";
    EXPECT_EQ(text(gift, "Item_3/Count"), "x1");
    EXPECT_EQ(text(gift, "Item_4/Count"), "x2");
    EXPECT_EQ(gift->child("Item_3/Icon")->GetComponent<engine::Image>()->sprite, "Toolbox_2");

    const int before = gems();
    ASSERT_TRUE(testing_support::tapObject(*app, gift->child("BuyButton")));
    app->advance(4);
    EXPECT_EQ(gems(), before + 120);
    // Three units of five minutes are 900 seconds; the bound of 890 leaves room for the seconds
    // that ran off since the payment.
    EXPECT_GE(Currency::infiniteEnergyLeft(ItemType::Energy), 890);
    // Gems and energy go to the balances, so the queue holds items alone, one entry per unit: the
    // x2 accelerator stands there twice.
    EXPECT_EQ(StorageController::itemsIds(),
              (std::vector<std::string>{"Toolbox_2", "Accelerator_1", "Accelerator_1"}));

    ASSERT_TRUE(testing_support::tapObject(*app, gift->child("Item_3/Info")));
    app->advance(0.6);
    EXPECT_TRUE(open("InfoPopup")) << "a reward's info button shows the item";
}

TEST_F(ShopPacksTest, ARewardCellShowsItsCountWithOrWithoutTheSignAndSparesTheCellsBeyondThePack) {
    GameObject* gift = content()->child("GiftContent");
    auto* pack = gift->GetComponent<ShopCustomGift>();
    // The list counts from 0, so this is Item_2: its 300 comes without the x that Item_1 keeps.
    pack->_shopItemCustoms[1]->isShowSign = false;
    pack->giftType = "gashapon_daily";  // GashaponTicket_1:5;Coin_1:300
    const std::string third = text(gift, "Item_3/Count");
    pack->InitItems();
    EXPECT_EQ(text(gift, "Title"), "Daily capsule pack");
    EXPECT_EQ(text(gift, "Item_1/Count"), "x5");
    EXPECT_EQ(text(gift, "Item_2/Count"), "300");
    EXPECT_EQ(text(gift, "Item_3/Count"), third) << "a cell the pack does not use keeps what it showed";
    EXPECT_EQ(pack->rewardItemList.size(), 2u);
    // and shows no empty cell: the two used stand in the middle of the row
    auto x = [gift](int n) { return gift->child("Item_" + std::to_string(n))->transform().anchoredPosition.x; };
    EXPECT_FALSE(gift->child("Item_3")->activeSelf());
    EXPECT_FALSE(gift->child("Item_4")->activeSelf());
    EXPECT_TRUE(gift->child("Item_2")->activeSelf());
    // Positions are measured from the row's middle, so a centred pair has opposite x values and a
    // sum near 0; with four cells the same holds for the outer two.
    EXPECT_NEAR(x(1) + x(2), 0, 1) << x(1) << " " << x(2);
    pack->giftType = "custom_weekend";  // four rewards: every cell again, in its place
    pack->InitItems();
    EXPECT_TRUE(gift->child("Item_4")->activeSelf());
    EXPECT_NEAR(x(1) + x(4), 0, 1);
    EXPECT_LT(x(1), x(2));

    pack->giftType = "no_such_pack";
    pack->InitItems();
    EXPECT_TRUE(engine::Log::Contains("未找到数据，请检查！！", engine::LogLevel::Error));
    EXPECT_EQ(text(gift, "Title"), "Weekend pack") << "the view keeps what it shows";
}

TEST_F(ShopPacksTest, AnOfferTierButtonPaysARealMoneyTierAndClaimsAFreeOne) {
    // The button is assembled by hand: each part it switches is set before Setup, since Refresh
    // shows, hides and labels them.
    auto* go = GameObject::Create("Tier", object("ShopPopup"));
    auto* pay = GameObject::Create("Pay", go);
    pay->AddComponent<engine::Button>();
    auto* free = GameObject::Create("Free", go)->AddComponent<engine::Button>();
    auto* locked = GameObject::Create("Locked", go);
    auto* b = go->AddComponent<PurchaseButton>();
    b->_cheatButton = pay->AddComponent<CheatButton>();
    b->_freeButton = free;
    b->_lockedIndicator = locked;
    b->_container = go;
    b->_iapText = GameObject::Create("Label", go)->AddComponent<engine::Text>();

    // Both tiers read and write this one variable through their callbacks, so it has to outlive
    // them, and the test can move a tier's state by assigning to it.
    TierStatus status = TierStatus::Available;
    Tier paid(TierData(Price::CreateRealMoneyPrice(OfferIAPId::offer10), {}, ""), [&] { return status; },
              [&](TierStatus s) { status = s; });
    // Without a row of that name the label falls back to the tier's own price; the second Setup
    // finds its row and shows that price instead.
    b->Setup(&paid, "no_row");
    b->Refresh();
    EXPECT_EQ(b->_cheatButton->productID, "offer10");
    EXPECT_EQ(b->_iapText->text, "$9.99");
    EXPECT_FALSE(free->gameObject()->activeSelf());
    b->Setup(&paid, "Offer_Collector");
    b->Refresh();
    EXPECT_EQ(b->_iapText->text, "￥18");

    status = TierStatus::Unavailable;
    Tier gratis(TierData(Price(), {}, ""), [&] { return status; }, [&](TierStatus s) { status = s; });
    b->Setup(&gratis, "Offer_Collector");
    b->Refresh();
    EXPECT_TRUE(locked->activeSelf());
    EXPECT_FALSE(free->interactable);
    EXPECT_FALSE(pay->activeSelf());
    status = TierStatus::Available;
    // Assigning to status tells the button nothing; it follows at the next RefreshStatus.
    b->RefreshStatus();
    free->onClick.Invoke();
    EXPECT_EQ(status, TierStatus::Claimed);
    b->RefreshStatus();
    EXPECT_FALSE(go->activeSelf()) << "a claimed tier's container hides";
}

}  // namespace
