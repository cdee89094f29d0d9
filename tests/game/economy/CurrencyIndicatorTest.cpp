/*
 * Checks the store of currency amounts, the on-screen counter that animates a change, the particle
 * burst that holds the counter back, and the price label of a gem pack. The tests build their
 * objects by hand in a bare App and move time by running frames. They change amounts through
 * CurrencyController and then read the Text that the indicator writes. Components are wired while
 * their object is inactive, because activation is when they pick up their fields and the current
 * amount.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/CurrencyIndicator.h"
#include "game/economy/IAPController.h"
#include "game/economy/ShopIAP.h"
#include "tests/support/GameFixture.h"

using engine::GameObject;

namespace {

class CurrencyIndicatorTest : public ::testing::Test {
protected:
    // Declared before top because members are built in declaration order and top is created inside
    // this app. GoogleTest makes a new fixture per test, so each test starts with its own App.
    engine::App app{testing_support::quietOptions()};
    GameObject* top = GameObject::Create("Top");

    // The fields must be set before the activation, which fills the text: tests read the amount
    // right after this returns, with no frame run. With particles left null the count starts at
    // once.
    CurrencyIndicator* indicator(CurrencyType type, GameObject* particles = nullptr) {
        auto* go = GameObject::Create("Indicator", top);
        go->SetActive(false);
        auto* ind = go->AddComponent<CurrencyIndicator>();
        ind->type = type;
        ind->currencyCountText = GameObject::Create("Count", go)->AddComponent<engine::Text>();
        ind->icon = GameObject::Create("Icon", go);
        ind->psCurrency = particles;
        go->SetActive(true);
        return ind;
    }
    static std::string shown(CurrencyIndicator* ind) { return ind->currencyCountText->text; }
    // What the indicator shows, each time it changes, over that many seconds.
    std::vector<std::string> watch(CurrencyIndicator* ind, double seconds) {
        // The first entry is the text before any frame has run, so a step taken inside the setter
        // is seen too. Ask for at least one frame, since back() below needs an entry.
        std::vector<std::string> out;
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            if (out.empty() || out.back() != shown(ind)) out.push_back(shown(ind));
            app.runFrames(1);
        }
        if (out.back() != shown(ind)) out.push_back(shown(ind));
        return out;
    }
};

TEST_F(CurrencyIndicatorTest, TheStoreKeepsFiveAmountsUnderTheirKeysAndTellsEveryChange) {
    EXPECT_EQ(CurrencyController::coins(), 200) << "a fresh install";
    EXPECT_EQ(CurrencyController::gems(), 0);
    auto& prefs = app.prefs();
    prefs.SetInt("GEMS", 7);
    EXPECT_EQ(CurrencyController::gems(), 7) << "read from the save until first written";
    prefs.SetInt("GEMS", 9);
    EXPECT_EQ(CurrencyController::gems(), 9);

    std::vector<std::tuple<CurrencyType, int, int>> told;
    auto sub = CurrencyController::updateCurrency().Subscribe(
        [&](CurrencyType t, int before, int now) { told.emplace_back(t, before, now); });
    // The rows run in order on one store, so the results build up: coins go 200, 250, 250, 150.
    // For an add, result is not looked at.
    struct Case {
        const char* what;
        bool spend;
        CurrencyType type;
        int amount;
        bool result;  // of a spend
        int after;
    } cases[] = {
        {"coins added", false, CurrencyType::Coins, 50, true, 250},
        {"a negative add", false, CurrencyType::Coins, -30, true, 250},
        {"the coin level is not added to", false, CurrencyType::CoinsLevel, 4, true, 0},
        {"tokens added", false, CurrencyType::Token, 3, true, 3},
        {"coins spent", true, CurrencyType::Coins, 100, true, 150},
        {"gems short", true, CurrencyType::Gem, 10, false, 9},
        {"a negative spend", true, CurrencyType::Gem, -1, false, 9},
        {"experience spent to 0", true, CurrencyType::Exp, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.spend)
            EXPECT_EQ(CurrencyController::spendCurrency(c.type, c.amount, "test"), c.result);
        else
            CurrencyController::addCurrency(c.type, c.amount, "test");
        EXPECT_EQ(CurrencyController::amount(c.type), c.after);
    }
    EXPECT_EQ(prefs.GetInt("COINS", 0), 150);
    EXPECT_EQ(prefs.GetInt("TOKENS", 0), 3);
    // Refused calls and ignored adds are absent, but the spend of 0 experience is listed as 0 to
    // 0: a spend that succeeds is told even if the amount stays the same.
    const std::vector<std::tuple<CurrencyType, int, int>> expected{
        {CurrencyType::Coins, 200, 250}, {CurrencyType::Token, 0, 3}, {CurrencyType::Coins, 250, 150},
        {CurrencyType::Exp, 0, 0}};
    EXPECT_EQ(told, expected);
}

TEST_F(CurrencyIndicatorTest, AChangeCountsInSevenStepsOfRealTimeThenShowsTheAmount) {
    CurrencyController::coins(100);
    CurrencyIndicator* coins = indicator(CurrencyType::Coins);
    CurrencyIndicator* gems = indicator(CurrencyType::Gem);
    EXPECT_EQ(shown(coins), "100");
    EXPECT_EQ(shown(gems), "0");

    CurrencyController::coins(170);
    // The rise of 70 goes in seven steps of 10. The first is on screen before a frame runs, so the
    // list opens with 110, not 100.
    EXPECT_EQ(watch(coins, 0.4), (std::vector<std::string>{"110", "120", "130", "140", "150", "160", "170"}));
    EXPECT_EQ(shown(gems), "0") << "the gems' indicator does not follow the coins";

    CurrencyController::coins(175);  // a rise smaller than the steps
    // 5 / 7 is 0 in whole numbers, so the steps repeat 170 until the end sets 175.
    EXPECT_EQ(watch(coins, 0.4), (std::vector<std::string>{"170", "175"}));
    CurrencyController::coins(105);
    EXPECT_EQ(watch(coins, 0.4), (std::vector<std::string>{"165", "155", "145", "135", "125", "115", "105"}))
        << "a fall counts down";

    // hidden, a change plays nothing; shown again it has the amount at once
    coins->gameObject()->SetActive(false);
    CurrencyController::coins(900);
    coins->gameObject()->SetActive(true);
    EXPECT_EQ(shown(coins), "900");
    EXPECT_EQ(watch(coins, 0.4), std::vector<std::string>{"900"});
}

TEST_F(CurrencyIndicatorTest, ARiseStreamsItsParticlesIntoTheIconFirstAndTheBurstGoesOnceTheyArrived) {
    // the template: a burst whose trigger is the counter's icon
    auto* burst = GameObject::Create("CoinsBurst", top);
    burst->SetActive(false);
    auto* ps = burst->AddComponent<engine::ParticleSystem>();
    burst->AddComponent<CurrencyPS>();
    CurrencyController::gems(10);
    CurrencyIndicator* gems = indicator(CurrencyType::Gem, burst);
    gems->icon->transform().setPosition({800, 1800, 0});
    ps->trigger = gems->icon.get();
    // The test advances about one second in all until the burst is checked, far less than this
    // lifetime, so a burst that is gone by then did not simply run out.
    ps->startLifetime = 5;  // they end at the icon, not on their own

    CurrencyController::gems(80);
    app.advance(0.1);
    GameObject* copy = top->child("CoinsBurst(Clone)");
    ASSERT_NE(copy, nullptr) << "the burst plays beside the counter";
    EXPECT_TRUE(copy->activeSelf());
    app.advance(0.4);
    EXPECT_EQ(shown(gems), "10") << "the count waits for the particles";
    // From 10 to 80 is seven steps of 10, hence at least seven different texts once the particles
    // are in.
    const std::vector<std::string> steps = watch(gems, 0.5);
    EXPECT_EQ(steps.back(), "80");
    EXPECT_GE(steps.size(), 7u);
    EXPECT_EQ(top->child("CoinsBurst(Clone)"), nullptr) << "the particles ended in the icon and took the burst";
    EXPECT_EQ(top->child("CoinsBurst"), burst) << "the template stays";
    EXPECT_FALSE(burst->activeSelf());

    CurrencyController::gems(50);  // a fall plays no particles
    app.advance(0.05);
    EXPECT_EQ(top->child("CoinsBurst(Clone)"), nullptr);
}

TEST_F(CurrencyIndicatorTest, AGemPackLabelShowsThirtyPercentMoreUntilAPackOfItsPlaceOrAboveWasBought) {
    auto* shelf = GameObject::Create("Shelf");
    for (int i = 0; i < 3; ++i) GameObject::Create("Pack" + std::to_string(i), shelf);
    GameObject* pack = shelf->child("Pack1");
    pack->SetActive(false);
    auto* label = pack->AddComponent<ShopIAP>();
    label->title = GameObject::Create("Title", pack);
    label->firstPurchase = GameObject::Create("First", pack);
    label->titleText = GameObject::Create("TitleText", label->title.get())->AddComponent<engine::Text>();
    label->titleText->text = "100";
    label->valueText = GameObject::Create("Value", label->firstPurchase.get())->AddComponent<engine::Text>();
    label->oldValueText = GameObject::Create("Old", label->firstPurchase.get())->AddComponent<engine::Text>();
    pack->SetActive(true);
    app.runFrames(1);
    EXPECT_EQ(label->valueText->text, "130");
    EXPECT_EQ(label->oldValueText->text, "100");
    EXPECT_TRUE(label->firstPurchase->activeSelf()) << "nothing bought yet";
    EXPECT_FALSE(label->title->activeSelf());

    // The label belongs to the shelf's child at index 1, so slot 0 keeps the offer while slots 1
    // and 2 end it. The choice is made on activation, hence the off and on for each value.
    for (auto [bought, first] : {std::pair{0, true}, std::pair{1, false}, std::pair{2, false}}) {
        IAPController::maxBoughtGemsSlot(bought);
        pack->SetActive(false);
        pack->SetActive(true);
        EXPECT_EQ(label->firstPurchase->activeSelf(), first) << "bought up to the pack " << bought;
        EXPECT_EQ(label->title->activeSelf(), !first);
    }
}

}  // namespace
