/*
 * Tests the small counters and bars of the interface. The badge tests run on the board fixture:
 * they put down the chips a task asks for and watch the play button's badge through refreshes and
 * a restart. The bar and pool tests need only a bare App; they create the components by hand, wire
 * their fields and advance virtual time to follow a running fill.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "game/board/ItemCount.h"
#include "game/progression/RoomUI.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/ui/Badge.h"
#include "game/ui/ElementsProvider.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/ProgressionBar.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/support/GameFixture.h"

using engine::GameObject;

namespace {

// Gives null when the button, its "Badge" child or the component is missing, so callers assert on
// the result before using it.
Badge* badgeOn(const engine::Ref<engine::Button>& button) {
    GameObject* go = button ? button->gameObject()->child("Badge") : nullptr;
    return go ? go->GetComponent<Badge>() : nullptr;
}

class BadgeTest : public board_test::BoardTest {
protected:
    // The board is cleared after the base set-up, so that chips already lying there cannot make a
    // task ready.
    void SetUp() override {
        BoardTest::SetUp();
        clearBoard();
    }
};

// The play button counts the tasks whose items are all on the board; a refresh by another type leaves it
// as it was, and a badge of a type that counts nothing stays hidden showing 0.
TEST_F(BadgeTest, EachBadgeCountsItsOwnKindAndFollowsOnlyRefreshesOfItsType) {
    Badge* tasks = badgeOn(RoomUI::instance()->_playButton);
    ASSERT_NE(tasks, nullptr);
    EXPECT_FALSE(tasks->gameObject()->activeSelf());

    // made without a refresh of their own: only a refresh of the tasks' type counts them
    Task* first = TasksController::activeTasks().front();
    // Each chip gets a cell of its own: a row asking for two of an item takes two cells, and the
    // next row goes on from there.
    int cell = 0;
    for (const ItemCount& row : first->itemsCount)
        for (int i = 0; i < row.count; ++i) Chip::create(row.item, cell++);
    Badge::updateView(BadgeType::Book);
    EXPECT_FALSE(tasks->gameObject()->activeSelf()) << "a book refresh does not recount the tasks";
    Badge::updateView(BadgeType::Tasks);
    EXPECT_TRUE(tasks->gameObject()->activeSelf());
    EXPECT_EQ(tasks->counterText->text, "1");

    clearBoard();  // a removal refreshes them all
    EXPECT_FALSE(tasks->gameObject()->activeSelf());
    EXPECT_EQ(tasks->counterText->text, "0");

    // A badge built by hand; its type and text are set before the refresh that reads them. A
    // refresh of all types reaches it, yet it stays hidden because its count is 0.
    GameObject* go = GameObject::Create("TalentsBadge");
    auto* talents = go->AddComponent<Badge>();
    talents->type = BadgeType::Talents;
    talents->counterText = GameObject::Create("Text", go)->AddComponent<engine::Text>();
    Badge::updateView(BadgeType::All);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(talents->counterText->text, "0");
}

// The count stands on the room screen of the next run too, where the board's chips load after the badge.
TEST_F(BadgeTest, ThePlayButtonStillCountsAReadyTaskAfterARestart) {
    Task* first = TasksController::activeTasks().front();
    int cell = 0;
    // The chips must come back with the next run for the task to be ready again, so this also
    // relies on the board being saved.
    for (const ItemCount& row : first->itemsCount)
        for (int i = 0; i < row.count; ++i) place(row.item->id, cell++);
    restart();
    // Gives the board's chips time to load, after which the badge has to have been counted again.
    app->advance(1);
    // Fetched after the restart, as the objects of the first run are gone; the task pointer from
    // before is not used again either.
    Badge* tasks = badgeOn(RoomUI::instance()->_playButton);
    ASSERT_NE(tasks, nullptr);
    EXPECT_TRUE(tasks->gameObject()->activeSelf());
    EXPECT_EQ(tasks->counterText->text, "1");
}

class BarsTest : public ::testing::Test {
protected:
    // Stands before root because members are initialised in the order they are declared, and root
    // is created within this app.
    engine::App app{testing_support::quietOptions()};
    GameObject* root = GameObject::Create("Canvas");

    engine::Slider* slider(GameObject* parent) {
        auto* go = GameObject::Create("Slider", parent);
        return go->AddComponent<engine::Slider>();
    }
};

TEST_F(BarsTest, ACountBarShowsItsValueOfItsMaximum) {
    auto* bar = GameObject::Create("Bar", root)->AddComponent<ProgressBar>();
    bar->_slider = slider(bar->gameObject());
    bar->_text = GameObject::Create("Text", bar->gameObject())->AddComponent<engine::Text>();
    // Whole numbers are shown without decimals, "3/10", while 2.5 below keeps its fraction. The
    // slider gets the share, 3 / 10 = 0.3.
    bar->Setup(3, 10);
    EXPECT_EQ(bar->_text->text, "3/10");
    EXPECT_FLOAT_EQ(bar->_slider->normalizedValue(), 0.3f);
    bar->Setup(2.5f, 4);
    EXPECT_EQ(bar->_text->text, "2.5/4");
}

// Up over its duration; down, or with no duration, at once; a new refresh ends the running fill.
TEST_F(BarsTest, AProgressionBarFillsUpOverItsDurationAndJumpsDownOrWhenToldTo) {
    auto* bar = GameObject::Create("Bar", root)->AddComponent<ProgressionBar>();
    bar->_slider = slider(bar->gameObject());
    bar->_fill = GameObject::Create("Fill", bar->gameObject());
    int done = 0;
    // The bar keeps this function and asks it again at each refresh. It captures done by
    // reference, so the test changes done and then calls Refresh.
    bar->Setup([&done] { return std::pair<int, int>{done, 5}; });
    app.runFrames(1);
    EXPECT_EQ(bar->_slider->value(), 0);
    EXPECT_FALSE(bar->_fill->activeSelf());
    EXPECT_EQ(bar->_slider->maxValue(), 5);

    done = 3;
    bar->Refresh();  // 1.5 s
    app.advance(0.75);
    // Half of 1.5 s has passed, so the value is halfway from 0 to 3; the tolerance allows for
    // whole frames.
    EXPECT_NEAR(bar->_slider->value(), 1.5f, 0.1f);
    EXPECT_TRUE(bar->_fill->activeSelf());
    // 0.75 + 0.9 = 1.65 s is past the end of the fill, which must stop exactly at 3.
    app.advance(0.9);
    EXPECT_FLOAT_EQ(bar->_slider->value(), 3);

    done = 1;
    // A duration is given, but going from 3 to 1 ignores it.
    bar->Refresh(1);
    EXPECT_FLOAT_EQ(bar->_slider->value(), 1) << "down is at once";

    done = 5;
    bar->Refresh(2);
    app.advance(0.5);
    const float halfway = bar->_slider->value();
    // Only checks that the fill is on its way: 0.5 of its 2 s have passed.
    EXPECT_GT(halfway, 1);
    EXPECT_LT(halfway, 5);
    done = 4;
    // This goes up again, so it is the duration of 0 that makes it immediate.
    bar->Refresh(0);
    EXPECT_FLOAT_EQ(bar->_slider->value(), 4);
    // By now the earlier fill would have reached 5 had it still been running.
    app.advance(2);
    EXPECT_FLOAT_EQ(bar->_slider->value(), 4) << "the earlier fill stopped";
}

TEST_F(BarsTest, APoolHandsBackItsReleasedViewsNewestFirstBeforeMakingCopies) {
    // The pool copies _tierPrefab and puts the copies under _container. The template itself stays
    // outside the list, so the list counts copies alone.
    auto* pool = GameObject::Create("Pool", root)->AddComponent<StarsProvider>();
    GameObject* list = GameObject::Create("List", root);
    auto* star = GameObject::Create("Star", root)->AddComponent<engine::Toggle>();
    pool->_container = list;
    pool->_tierPrefab = star;

    engine::Toggle* a = pool->GetElement();
    engine::Toggle* b = pool->GetElement();
    engine::Toggle* c = pool->GetElement();
    EXPECT_EQ(list->childCount(), 3u);
    EXPECT_EQ(c->gameObject()->siblingIndex(), 2);
    // Releasing hides the views but keeps them as children of the list, ready for use again.
    pool->Release();
    EXPECT_TRUE(pool->Active().empty());
    EXPECT_FALSE(a->gameObject()->activeSelf());

    // The views were made as a, b, c and come back as c, b, a, each shown again.
    EXPECT_EQ(pool->GetElement(), c);
    EXPECT_EQ(pool->GetElement(), b);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_EQ(b->gameObject()->siblingIndex(), 2) << "a view handed out goes last";
    EXPECT_EQ(pool->GetElement(), a);
    // All three are in use by now, so this call makes a fourth copy.
    EXPECT_NE(pool->GetElement(), nullptr);
    EXPECT_EQ(list->childCount(), 4u);

    pool->gameObject()->SetActive(false);  // a disabled pool takes its views back
    EXPECT_TRUE(pool->Active().empty());
    // The list is not a child of the pool's object, so switching that object off would not clear
    // these flags; the pool has to hide each view itself.
    for (std::size_t i = 0; i < list->childCount(); ++i) EXPECT_FALSE(list->child(i)->activeSelf());
}

}  // namespace
