/*
 * Follows chips that fly off to be claimed: when the reward is granted, where a board item ends
 * up, and what a game closed in mid-flight leaves behind. A claim is started, its start state
 * checked, and the app advanced just past Chip::kClaimSeconds or restarted halfway. Currency
 * grants are read from the balance and board items from the storage box's stored string. Flights
 * that have not landed are kept in the preferences, which is how a restart can settle them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"
#include "game/economy/Currency.h"
#include "game/offers/VipController.h"
#include "game/ui/RewardPiece.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

using ChipClaimTest = BoardTest;

TEST_F(ChipClaimTest, ARewardChipFliesFromWhereItWasMadeAndGrantsWhatItsKindGives) {
    struct Case {
        const char* item;
        bool vip;
        // The currency watched for a change. The cup has none of its own, so coins stand in and
        // must not move.
        ItemType counted;
        int gained;  // in units of the item's count
    };
    const Case cases[] = {
        {"Gem_1", false, ItemType::Gem, 1},
        {"Gem_1", true, ItemType::Gem, 2},  // VIP doubles coins and gems
        {"Energy_1", true, ItemType::Energy, 1},
        {"TournamentCup_1", false, ItemType::Coin, 0},  // a cup grants nothing
    };
    const std::size_t listed = listedIds().size();
    // The chip starts as a child of this object, so an empty child list at the end proves that it
    // has gone.
    engine::GameObject* spot = engine::GameObject::Create("Spot", UIController::instance()->canvasUI->gameObject());
    spot->transform().setPosition({300, 500, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.vip ? ", VIP" : ""));
        // Set in each case, since the VIP state is static and would otherwise carry over from the
        // case before.
        VipController::vip(c.vip);
        const int before = Currency::GetValue(c.counted);
        Chip* chip = Chip::createAndClaimChip(item(c.item), spot, {0, 0, 0}, 0, true);
        ASSERT_NE(chip, nullptr);
        // Such a chip has no id of its own, which keeps it out of the stored chips.
        EXPECT_EQ(chip->id, -1);
        EXPECT_EQ(chip->transform().position(), (engine::Vector3{300, 500, 0}));  // no spread: the spot itself
        // Nothing is granted at take-off; the balance changes only on landing.
        EXPECT_EQ(Currency::GetValue(c.counted), before);
        app->advance(Chip::kClaimSeconds + 0.05);
        EXPECT_EQ(Currency::GetValue(c.counted), before + c.gained * item(c.item)->count);
        EXPECT_EQ(spot->childCount(), 0u);
    }
    EXPECT_EQ(listedIds().size(), listed);  // reward chips never touch the chip list
    EXPECT_FALSE(prefs().HasKey("CHIP_PENDING_CLAIMS"));
}

TEST_F(ChipClaimTest, ABoardItemRewardWaitsInTheStorageBoxAndAClaimWithoutRewardGrantsNothing) {
    const std::size_t listed = listedIds().size();
    RewardPiece::createAndClaimChip(item("Tool_3"), nullptr, {540, 900, 0}, 0, true);
    // The last argument decides whether landing pays. With false the chip only flies, so the gems
    // below must stay the same.
    Chip::createAndClaimChip(item("Gem_2"), nullptr, {540, 900, 0}, 0, false);
    const int gems = Currency::GetValue(ItemType::Gem);
    app->advance(Chip::kClaimSeconds + 0.05);
    EXPECT_EQ(prefs().GetString("STORAGE_ITEMS", ""), "Tool_3");
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), gems);
    EXPECT_EQ(listedIds().size(), listed);
}

// The game opens on the room screen; the board screen has not been shown yet.
class ClaimBeforeTheBoardTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        boot();
        app->advance(1);
    }
};

TEST_F(ClaimBeforeTheBoardTest, ABoardItemRewardFliesToTheBoardBeforeTheBoardWasFirstShown) {
    // Guards the premise: if the board screen were already active, the test would prove nothing.
    ASSERT_FALSE(UIController::screens()["GameUI"]->gameObject()->activeSelf());
    RewardPiece::createAndClaimChip(ItemsController::GetItemByID("Tool_3"), nullptr, {540, 900, 0}, 0, true);
    app->runFrames(1);
    EXPECT_EQ(app->prefs().GetString("STORAGE_ITEMS", ""), "") << "it is on its way";
    app->advance(Chip::kClaimSeconds + 0.05);
    EXPECT_EQ(app->prefs().GetString("STORAGE_ITEMS", ""), "Tool_3");
}

TEST_F(ChipClaimTest, ARewardWhoseFlightAClosedGameCutShortIsGrantedAtTheNextStart) {
    const int gems = Currency::GetValue(ItemType::Gem);
    Chip::createAndClaimChip(item("Gem_1"), nullptr, {540, 900, 0}, 0, true);
    Chip::createAndClaimChip(item("Tool_2"), nullptr, {540, 900, 0}, 0, true);
    // Half a second is less than the flight, so both rewards are still in the air when the game
    // closes.
    app->advance(0.5);
    restart();  // gone before it landed
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), gems + item("Gem_1")->count);
    EXPECT_EQ(prefs().GetString("STORAGE_ITEMS", ""), "Tool_2");
    // The pending entry is removed once it is settled; if it stayed, the second restart would pay
    // the gems again.
    EXPECT_FALSE(prefs().HasKey("CHIP_PENDING_CLAIMS"));
    restart();  // and only once
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), gems + item("Gem_1")->count);
}

TEST_F(ChipClaimTest, ABoardChipClaimedAndCutShortStaysOnTheBoardUngranted) {
    clearBoard();
    Chip* coin = place("Coin_2", 20);
    const int id = coin->id;
    const int coins = Currency::GetValue(ItemType::Coin);
    // The first tap selects the coin, the second claims it.
    tapCell(20);
    tapCell(20);
    app->advance(0.5);
    restart();
    showBoard();
    // The chip is still on the board after the restart and can be claimed again, so paying for the
    // broken-off flight as well would give its coins twice.
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins);
    ASSERT_NE(at(20), nullptr);
    EXPECT_EQ(at(20)->id, id);
}

}  // namespace
}  // namespace board_test
