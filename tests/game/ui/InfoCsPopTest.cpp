/*
 * Opens the information window for items picked by id and reads its toolkit objects by path, with
 * controller pages standing for the visual state of a cell or page. A window is built over a
 * couple of frames after it is shown, so the opening helper runs those before anything is read.
 * What the chain shows depends on which items count as opened, so tests that care clear the board
 * and mark items before they open the window. Taps go through the real input path, and the outcome
 * is read from the window, the currency or both.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/device/Screen.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/GComponent.h"
#include "engine/toolkit/GList.h"
#include "engine/toolkit/GRoot.h"
#include "game/board/FindPopup.h"
#include "game/core/L.h"
#include "game/economy/Currency.h"
#include "game/ui/BaseSprite.h"
#include "game/ui/InfoCsPop.h"
#include "game/ui/PackageParts.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/support/PackageWindows.h"

namespace board_test {
namespace {

using testing_support::childAt;

// The package window of an item's information, as the capsule machine's exchange window opens it.
class InfoCsPopTest : public BoardTest {
protected:
    // The window needs frames to build its content, hence the two run here. The check on built()
    // does not stop the test, and the window is returned either way.
    std::shared_ptr<InfoCsPop> open(const std::string& id) {
        auto w = BaseSprite::Show<InfoCsPop>(item(id));
        app->runFrames(2);
        EXPECT_TRUE(w->built());
        return w;
    }
    // A wrong path is reported with its name, but the null is still returned, so a caller that
    // dereferences it at once will crash after the message.
    static engine::GObject* at(const InfoCsPop& w, const std::string& path) {
        engine::GObject* o = childAt(w.ui.get(), path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // The object must be a component that has this controller; neither is checked.
    static int page(engine::GObject* o, const char* controller) {
        return o->asCom()->GetController(controller)->selectedIndex();
    }
    static engine::GObject* cell(const InfoCsPop& w, int index) { return w.list->GetChildAt(index); }
    void tapAt(const InfoCsPop& w, const std::string& path) { testing_support::tapGObject(*app, at(w, path)); }
};

TEST_F(InfoCsPopTest, TheChainShowsKnownLevelsTheItemItselfAndTheKindsName) {
    clearBoard();
    // With the board cleared, Medal_1 is the one level marked as known here, while Medal_3 is the
    // one opened.
    ItemsController::instance()->SetItemOpened(item("Medal_1"));
    auto w = open("Medal_3");
    EXPECT_EQ(at(*w, "title")->text(), L::s("奖牌"));
    EXPECT_EQ(at(*w, "desc")->text(), L::s(item("Medal_1")->categoryDesc));
    ASSERT_EQ(w->list->numItems(), 5);
    // Index 0 is Medal_1, known, so 1; index 2 is Medal_3, the item shown, so 2; levels 2, 4 and 5
    // were not opened and stay 0.
    const int states[] = {1, 0, 2, 0, 0};  // known, unknown, the item shown
    for (int i = 0; i < 5; ++i) EXPECT_EQ(page(cell(*w, i), "state"), states[i]) << "level " << i + 1;
    EXPECT_EQ(childAt(cell(*w, 2), "level")->text(), "3");
    EXPECT_FALSE(w->contentBtn->visible());
    tapAt(*w, "closeBtn");
    EXPECT_TRUE(w->hasDispose);

    auto coins = open("Coin_3");
    EXPECT_EQ(at(*coins, "desc")->text(), "Collect to add " + std::to_string(item("Coin_3")->count) + " to your coins.")
        << "a description that counts counts what the item shown gives";
    tapAt(*coins, "closeBtn");

    auto chest = open("SimpleChest2_1");
    EXPECT_EQ(at(*chest, "title")->text(), L::s("Item")) << "a kind without a name keeps the window's title";
}

TEST_F(InfoCsPopTest, TheSourcePageNamesBothSourcesWithBracketsForAngles) {
    auto w = open("Tool_2");
    // Asks the same lookup the expectations rely on, so the test does not fix which item is the
    // source.
    Item* source = FindPopup::getSource(item("Tool_2"));
    ASSERT_NE(source, nullptr);
    // Changed after the window was opened but before the button is tapped, so the page has to read
    // the title at the tap. The item is a shared asset, and the window sees the change through it.
    source->title = "<b>Box</b>";  // a title that carries markup
    tapAt(*w, "findBtn");
    EXPECT_EQ(page(w->ui.get(), "mask"), 1);
    engine::GObject* find = at(*w, "findCom");
    EXPECT_EQ(page(find, "hasSource"), 0);
    EXPECT_EQ(childAt(find, "info1")->text(), "[b]Box[/b]");
    EXPECT_EQ(childAt(find, "info2")->text(),
              L::s("Source") + " [b]Box[/b] " + L::s("can be acquired from source"));
    EXPECT_EQ(childAt(find, "loader0")->icon(), item("Tool_2")->sprite());
    EXPECT_EQ(childAt(find, "loader1")->icon(), source->sprite());
    // the shade around the page takes the player back to the chain
    engine::GObject* shade = at(*w, "mask");
    // Aims at the middle of the shade, 40 units above its lower edge, where the page does not
    // cover it.
    const engine::Vector2 below = shade->LocalToGlobal({shade->width() / 2, shade->height() - 40});
    const float k = engine::GRoot::contentScaleFactor();
    // Stage coordinates grow downwards from the top and are scaled, while the pointer counts
    // pixels from the bottom. With a scale of 1 and a screen 1920 high, a stage y of 1880 becomes
    // a pointer y of 40.
    testing_support::tap(*app, {below.x * k, static_cast<float>(engine::Screen::height()) - below.y * k});
    EXPECT_EQ(page(w->ui.get(), "mask"), 0);

    auto top = open("Toolbox_3");  // the starter chest has no source of its own
    tapAt(*top, "findBtn");
    // Page 1 of this controller is the one for no source, the reverse of what its name suggests.
    EXPECT_EQ(page(at(*top, "findCom"), "hasSource"), 1);
}

TEST_F(InfoCsPopTest, ATournamentRewardListsWhatItHolds) {
    auto w = open("TournamentReward_3");
    ASSERT_TRUE(w->contentBtn->visible());
    tapAt(*w, "contentBtn");
    EXPECT_EQ(page(w->ui.get(), "mask"), 2);
    engine::GList* contents = at(*w, "contentCom/list")->asList();
    // Compared with the item's own drops, so the expected count follows the data.
    ASSERT_EQ(contents->numItems(), static_cast<int>(item("TournamentReward_3")->drops.size()));
    EXPECT_EQ(page(contents->GetChildAt(0), "state"), 1);
    EXPECT_EQ(page(contents->GetChildAt(0), "reward"), 0);
}

TEST_F(InfoCsPopTest, ClaimingALevelsGemFliesItToTheGemCounterOnce) {
    clearBoard();
    Item* gems = item("Tool_6");
    ItemsController::instance()->SetItemOpened(gems);
    auto w = open("Tool_6");
    // Cells count from 0, so index 5 is level 6, the item marked as opened above.
    engine::GObject* level = cell(*w, 5);
    ASSERT_EQ(page(level, "reward"), 1);
    EXPECT_EQ(page(childAt(level, "currenIcon"), "type"), 1);
    EXPECT_EQ(childAt(level, "num")->text(), "x" + std::to_string(gems->rewardValue));
    EXPECT_EQ(page(cell(*w, 0), "reward"), 0) << "nothing to take on an undiscovered level";

    const int before = Currency::GetValue(ItemType::Gem);
    // The flying icon is added as the last child, so this count is also its index once it exists.
    const int children = w->mainView->numChildren();
    testing_support::tapGObject(*app, level);
    // The gems are credited at the tap itself, before a single frame of the flight has run.
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), before + gems->rewardValue);
    EXPECT_EQ(page(level, "reward"), 0);
    ASSERT_EQ(w->mainView->numChildren(), children + 1);
    // Held by a Ref, which turns false once the object is gone; a plain pointer could not be asked
    // after the landing.
    engine::Ref<engine::GObject> flyer = w->mainView->GetChildAt(children);
    EXPECT_EQ(page(flyer.get(), "type"), 1);
    const engine::Vector2 from = flyer->LocalToGlobal({0, 0});
    const engine::Vector2 counter = package_parts::counterOnStage(ItemType::Gem, InfoCsPop::kFlyTo);
    // Were both points equal, the distances below could not tell a flight to the real counter from
    // one to the fixed point.
    EXPECT_NE(counter, InfoCsPop::kFlyTo) << "the gem counter is on screen";
    app->advance(InfoCsPop::kFlySeconds / 2);
    ASSERT_TRUE(flyer);
    const engine::Vector2 midway = flyer->LocalToGlobal({0, 0});
    // Compares distances to the target rather than exact points, so the test does not depend on
    // the easing of the flight.
    EXPECT_LT(engine::Vector2::Distance(midway, counter), engine::Vector2::Distance(from, counter)) << "on its way";
    // Together with the half above this makes one and a half flight times, well past the landing.
    app->advance(InfoCsPop::kFlySeconds);
    EXPECT_FALSE(flyer);
    EXPECT_EQ(w->mainView->numChildren(), children) << "gone once it landed";
    testing_support::tapGObject(*app, level);
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), before + gems->rewardValue) << "the cell takes no second tap";
}

}  // namespace
}  // namespace board_test
