/*
 * Opens the reward window with a list of items and a parallel list of counts, then follows it
 * through its one-way course: cells in a list, cells flying over the window, window disposed and
 * the opener's action run. The action is counted in closed, which is how the tests tell one run
 * from none or two. Time is stepped in frames, so the checks fall just after the move ends and
 * just after the window closes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/GList.h"
#include "engine/toolkit/GLoader.h"
#include "game/board/Item.h"
#include "game/offers/GashaponUI.h"
#include "game/ui/NormalRewardUI.h"
#include "tests/game/ui/RewardWindowTest.h"

using engine::GObject;

namespace {

using NormalRewardUITest = ui_test::RewardWindowTest;

TEST_F(NormalRewardUITest, ListsTheItemsAndFliesThemWhereTheCapsuleMachineShowsThemThenCloses) {
    Item* coin = engine::DataAssets::Load<Item>("Items/Coin_1");
    Item* tool = engine::DataAssets::Load<Item>("Items/Tool_2");
    ASSERT_TRUE(coin && tool);
    // The targets have to be recorded before the flight starts. The last point, (900, 1700), is
    // where the tool is expected; the coin goes to the one looked up for its type.
    GashaponUI::recordFlyPositions({100, 150}, {200, 150}, {300, 150}, {400, 150}, {900, 1700});

    auto w = open<NormalRewardUI>(std::vector<Item*>{coin, tool}, std::vector<int>{50, 2}, onClose);
    auto* list = child(*w, "list")->asList();
    ASSERT_EQ(list->numItems(), 2);
    // Refs keep the cells reachable after they have left the list, when their index there no
    // longer finds them.
    std::vector<engine::Ref<GObject>> cells;
    for (int i = 0; i < 2; ++i) {
        auto* cell = list->GetChildAt(i)->asCom();
        cells.emplace_back(cell);
        EXPECT_EQ(cell->GetChild("item")->asLoader()->url(), (i == 0 ? coin : tool)->sprite()) << "its picture";
        EXPECT_EQ(cell->GetChild("item")->asLoader()->fill, engine::GLoader::FillType::Scale);
    }
    EXPECT_EQ(cells[0]->asCom()->GetChild("num")->text(), "50") << "a bare number, no x";
    EXPECT_EQ(cells[1]->asCom()->GetChild("num")->text(), "2");
    // Taken before the flight in stage coordinates, so it can be compared after the cell has
    // changed its parent.
    const engine::Vector2 startOfTool = cells[1]->LocalToGlobal({0, 0});

    w->GoFly();  // what the mask's tap does
    EXPECT_EQ(w->mainView->GetController("fly")->selectedIndex(), 1);
    EXPECT_EQ(list->numItems(), 0) << "the cells left the list for the window";
    EXPECT_EQ(cells[1]->parent(), w->mainView.get());
    // The position within the new parent has to be recalculated when the cell is moved over, or it
    // would jump before flying.
    EXPECT_EQ(cells[1]->LocalToGlobal({0, 0}), startOfTool) << "where it stood";
    EXPECT_FALSE(cells[1]->asCom()->GetChild("num")->visible());
    EXPECT_EQ(closed, 0);
    // A second call during the flight must neither move the cells nor start anything anew.
    w->GoFly();  // once only
    EXPECT_EQ(cells[1]->LocalToGlobal({0, 0}), startOfTool);

    // At 60 frames a second the move takes 30 frames, and one more makes sure it has ended.
    app.runFrames(31);  // the 0.5 s move
    EXPECT_EQ(cells[0]->LocalToGlobal({0, 0}), GashaponUI::GetFlyPos(ItemType::Coin))
        << "to the coin counter";
    EXPECT_EQ(cells[1]->LocalToGlobal({0, 0}), engine::Vector2(900, 1700)) << "items to the exchange button";
    EXPECT_FALSE(cells[0]->visible());
    EXPECT_FALSE(cells[1]->visible());
    EXPECT_FALSE(w->hasDispose);
    EXPECT_EQ(closed, 0);

    // 31 and 18 make 49 frames, one past the 48 that 0.8 s takes; the cells are hidden first and
    // the window closes later.
    app.runFrames(18);  // 0.8 s after the tap
    EXPECT_TRUE(w->hasDispose);
    EXPECT_EQ(closed, 1);
    app.runFrames(60);
    EXPECT_EQ(closed, 1);
}

TEST_F(NormalRewardUITest, ShowsNoCountItWasNotGiven) {
    Item* coin = engine::DataAssets::Load<Item>("Items/Coin_1");
    // Two items but a single count: the second cell must stay blank instead of reading past the
    // end of the counts.
    auto w = open<NormalRewardUI>(std::vector<Item*>{coin, coin}, std::vector<int>{7}, onClose);
    auto* list = child(*w, "list")->asList();
    ASSERT_EQ(list->numItems(), 2);
    EXPECT_EQ(list->GetChildAt(0)->asCom()->GetChild("num")->text(), "7");
    EXPECT_EQ(list->GetChildAt(1)->asCom()->GetChild("num")->text(), "");
}

TEST_F(NormalRewardUITest, EveryWayOfClosingRunsTheOpenersActionExactlyOnce) {
    // A named way of closing, so that a failure in the loop says which one broke.
    struct Way {
        const char* name;
        std::function<void(NormalRewardUITest&, NormalRewardUI&)> close;
    };
    const Way ways[] = {
        {"its mask", [](NormalRewardUITest& t, NormalRewardUI& w) { t.tapOn(child(w, "mask")); }},
        {"dispose, twice",
         [](NormalRewardUITest&, NormalRewardUI& w) {
             // The second call finds the window already disposed and must not run the action
             // again.
             w.dispose();
             w.dispose();
         }},
    };
    Item* coin = engine::DataAssets::Load<Item>("Items/Coin_1");
    for (const Way& way : ways) {
        // Reset on each round, since the counter outlives the window.
        closed = 0;
        auto w = open<NormalRewardUI>(std::vector<Item*>{coin}, std::vector<int>{3}, onClose);
        way.close(*this, *w);
        app.runFrames(60);  // the mask's close waits for the flight
        EXPECT_EQ(closed, 1) << "closed by " << way.name;
        EXPECT_TRUE(w->hasDispose);
        // Disposing and flying once more on a closed window must do nothing; the frames after it
        // would reveal a late second run.
        w->dispose();
        w->GoFly();
        app.runFrames(60);
        EXPECT_EQ(closed, 1) << "closed by " << way.name;
    }
}

}  // namespace
