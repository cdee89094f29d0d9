/*
 * Drives the event notice, the coin tip, the price tags and the two-layout button, and reads the
 * results from live scene objects. The fixture pins the clock and writes the finished-task count
 * before the main scene loads, so the event waits at 14 tasks and runs at 15. Tests act by taps or
 * controller calls, then advance virtual time before they look, since popups and room changes need
 * frames to settle. The layout test at the end stands apart: it builds a bare engine app for each
 * screen size and boots no game.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/device/Clocks.h"
#include "engine/device/Screen.h"
#include "engine/time/DateTime.h"
#include "engine/toolkit/GComponent.h"
#include "game/board/GameUI.h"
#include "game/core/Timer.h"
#include "game/economy/Currency.h"
#include "game/liveops/BPEventCost.h"
#include "game/liveops/EventController.h"
#include "game/liveops/EventFieldButton.h"
#include "game/liveops/EventNoticePopCs.h"
#include "game/progression/Furniture.h"
#include "game/progression/RoomUI.h"
#include "game/progression/Task.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PackageWindows.h"
#include "tests/support/UiInput.h"

using engine::Clocks;
using engine::DateTime;
using engine::GameObject;

namespace {

// The booted game on Wednesday 13 March 2024, noon, with a number of story tasks done.
class EventViews : public testing_support::GameFixture {
protected:
    // The clock and the task count go in between start() and the run to the main scene, so the
    // scene comes up already knowing both. A failed ASSERT here returns from launch() alone; the
    // calling test carries on.
    void launch(int tasksDone) {
        start();
        Clocks::SetZoneOffsetSeconds(0);
        Clocks::SetUtcNow({2024, 3, 13, 12, 0, 0});
        app->prefs().SetInt("taskTotalNum", tasksDone);
        ASSERT_TRUE(runUntilScene("0_Main"));
        app->advance(2);
    }
    static RoomUI& room() { return *RoomUI::instance(); }
    static Popup* notice() { return UIController::popups().find("EventNoticePopup"); }
    static EventNoticePopCs& view() { return *notice()->GetComponent<EventNoticePopCs>(); }
    static bool shown(const engine::Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    void tapEventButton() {
        ASSERT_TRUE(testing_support::tapObject(*app, room()._eventButton->gameObject()));
        app->advance(1);
    }
    static engine::GComponent* tip() { return testing_support::openWindow("ui://BPEvent/BPTipsUI"); }
    // Needs a current event with at least one piece: front() on an empty list is undefined.
    static Task* firstPiece() { return EventController::currentEvent()->buildTasks().front(); }
};

TEST_F(EventViews, TheNoticeTellsWhatTheEventsWaitFor) {
    // One task short of the fifteen in the notice's "14/15", so no event may start.
    launch(14);
    ASSERT_FALSE(EventController::instance()->EventActive);
    tapEventButton();
    ASSERT_TRUE(notice()->gameObject()->activeSelf());
    EXPECT_TRUE(shown(view().Group1));
    EXPECT_FALSE(shown(view().Group2));
    EXPECT_EQ(view().Desc->text, "Tasks done: 14/15");
    EXPECT_EQ(view().ComingText->text, "Coming soon");
    EXPECT_FALSE(view().EventBtn->gameObject()->activeSelf());

    // fifteen done while the delay before the next event runs
    app->prefs().SetInt("taskTotalNum", 15);
    // The delay timer is started by hand because writing the preference alone does not run it. The
    // notice is then hidden and shown again, since it sets its texts when it opens and would
    // otherwise still show the task group.
    EventController::instance()->timerDelay->startTimer();
    app->advance(1);
    UIController::hidePopup("EventNoticePopup");
    app->advance(1);
    UIController::showPopup("EventNoticePopup");
    app->advance(1);
    EXPECT_FALSE(shown(view().Group1));
    EXPECT_TRUE(shown(view().Group2));
    EXPECT_EQ(view().DelayTime->text, "6d 23h ");
}

TEST_F(EventViews, TheNoticeLeadsIntoARunningEventAndNowhereOnceItEnded) {
    launch(15);
    ASSERT_TRUE(EventController::instance()->EventActive);
    UIController::showPopup("EventNoticePopup");
    app->advance(1);
    EXPECT_TRUE(view().EventBtn->gameObject()->activeSelf());
    EXPECT_FALSE(shown(view().Group1));
    EXPECT_FALSE(shown(view().Group2));
    // From noon on the 13th to midnight starting Monday the 18th is 4 days 12 hours. A few seconds
    // have already run, so the whole hours drop to 11. The text ends in a space.
    EXPECT_EQ(view().ComingText->text, "4d 11h ");
    ASSERT_TRUE(testing_support::tapObject(*app, view().EventBtn->gameObject()));
    app->advance(2);
    EXPECT_FALSE(notice()->gameObject()->activeSelf());
    EXPECT_TRUE(EventController::isEvent()) << "the room screen answers ENTER_EVENT";
    // Leaves the event room again, so that isEvent() at the end can tell whether the second tap
    // entered it.
    EventController::instance()->backToRoomClick();
    app->advance(2);

    // opened while the event runs, tapped once it has ended
    UIController::showPopup("EventNoticePopup");
    app->advance(1);
    // Jumps to the very end of the event, with the notice still open. The frames that follow let
    // the controller notice and clear EventActive before the button is tapped.
    Clocks::SetUtcNow({2024, 3, 18, 0, 0, 0});
    app->advance(1);
    ASSERT_FALSE(EventController::instance()->EventActive);
    ASSERT_TRUE(view().EventBtn->gameObject()->activeSelf()) << "its values were set when it opened";
    ASSERT_TRUE(testing_support::tapObject(*app, view().EventBtn->gameObject()));
    app->advance(1);
    // A tap that comes too late changes nothing: the notice stays open and the room stays the
    // ordinary one.
    EXPECT_TRUE(notice()->gameObject()->activeSelf());
    EXPECT_FALSE(EventController::isEvent());
}

// Short of event coins, a piece opens the tip instead of failing quietly; its buttons close it or lead
// to the board.
TEST_F(EventViews, APieceTooDearOpensTheCoinTip) {
    launch(15);
    EventController::instance()->eventShowRoomClick();
    app->advance(2);
    // With no coins at all, a piece with any price above zero is out of reach.
    ASSERT_EQ(Currency::GetValue(ItemType::EventCoin), 0);
    Task* piece = firstPiece();
    ASSERT_TRUE(piece->furniture);
    ASSERT_TRUE(testing_support::tapObject(*app, piece->furniture->taskGO.get()));
    app->advance(1);
    ASSERT_NE(tip(), nullptr);
    EXPECT_FALSE(piece->completed());
    EXPECT_EQ(testing_support::childAt(tip(), "mc/title")->text(), "Not enough event coins");
    ASSERT_TRUE(testing_support::tapGObject(*app, testing_support::childAt(tip(), "mc/cloBtn")));
    app->advance(1);
    EXPECT_EQ(tip(), nullptr);
    EXPECT_FALSE(piece->completed()) << "the tap on the tip reached nothing under it";

    // The tip was closed by its own button, so the same piece is tapped again to open a new one
    // and try the other way out.
    ASSERT_TRUE(testing_support::tapObject(*app, piece->furniture->taskGO.get()));
    app->advance(1);
    ASSERT_NE(tip(), nullptr);
    ASSERT_TRUE(testing_support::tapGObject(*app, testing_support::childAt(tip(), "mc/goBtn")));
    app->advance(2);
    EXPECT_EQ(tip(), nullptr);
    EXPECT_TRUE(GameUI::instance()->gameObject()->activeInHierarchy()) << "off to the board";
}

// The price sits left of a piece right of 300, else right of it; nothing shows outside the event room.
TEST_F(EventViews, ThePriceTagTakesTheSideAwayFromTheEdge) {
    struct Case {
        const char* name;
        // The pair 301 and 300 fixes the limit as strictly greater: at exactly 300 the price still
        // goes to the right.
        float x;
        bool inEvent;
        bool left, right;
    } cases[] = {
        {"right of 300", 301, true, true, false},
        {"at 300", 300, true, false, true},
        {"near the left edge", 120, true, false, true},
        {"outside the event room", 800, false, false, false},
    };
    launch(15);
    // One task on the stack serves all the cases. The furniture keeps a plain pointer to it, so it
    // must outlive the objects made in the loop.
    Task piece;
    piece.CostCoin = 35;
    for (const Case& c : cases) {
        // Switches only when the wanted state differs from the present one. The first three cases
        // therefore share one activation, and the last one switches the event variables off.
        if (c.inEvent != EventController::isEvent()) {
            if (c.inEvent)
                EventController::instance()->activateEventVars();
            else
                EventController::instance()->deactivateEventVars();
        }
        auto* go = GameObject::Create("Piece");
        go->transform().anchoredPosition = {c.x, 600};
        auto* furniture = go->AddComponent<Furniture>();
        furniture->task = &piece;
        auto* cost = go->AddComponent<BPEventCost>();
        cost->furn = furniture;
        cost->left = GameObject::Create("Left", go);
        cost->right = GameObject::Create("Right", go);
        cost->leftText = cost->left->AddComponent<engine::Text>();
        cost->rightText = cost->right->AddComponent<engine::Text>();
        // The component's fields are filled in after AddComponent, so it needs a frame to read
        // them and choose a side.
        app->runFrames(1);
        EXPECT_EQ(cost->left->activeSelf(), c.left) << c.name;
        EXPECT_EQ(cost->right->activeSelf(), c.right) << c.name;
        // Outside the event neither side shows, so there is no text worth comparing.
        if (c.inEvent) {
            EXPECT_EQ((c.left ? cost->leftText : cost->rightText)->text, "35") << c.name;
        }
        // Removed at once, before the next case builds another piece with the same name.
        engine::DestroyImmediate(go);
    }
}

TEST_F(EventViews, TheEventRoomsPiecesShowTheirPrices) {
    launch(15);
    EventController::instance()->eventShowRoomClick();
    app->advance(2);
    for (Task* piece : EventController::currentEvent()->buildTasks()) {
        ASSERT_TRUE(piece->furniture) << piece->id;
        auto* cost = piece->furniture->GetComponent<BPEventCost>();
        ASSERT_NE(cost, nullptr) << piece->id;
        // The same strict limit as in the hand-built cases, now applied to the real layout, to
        // pick the label that carries the price.
        const bool left = piece->furniture->transform().anchoredPosition.x > 300;
        const engine::Ref<engine::Text>& text = left ? cost->leftText : cost->rightText;
        EXPECT_EQ(text->text, std::to_string(piece->CostCoin)) << piece->id;
        // The text is set on all pieces, but it is visible just where the piece is active.
        // activeInHierarchy() also takes in hidden parents, which activeSelf() would miss.
        EXPECT_EQ(text->gameObject()->activeInHierarchy(), piece->active())
            << piece->id << ": with its badge";
    }
}

// 1080 by 1920 is exactly 9:16, or 0.5625, and keeps the first layout. 1200 by 1920 is 0.625 and
// takes the second, while 900 by 1920 is about 0.47 and keeps the first.
TEST(EventFieldButtonTest, AScreenWiderThanNineBySixteenTakesTheSecondLayout) {
    struct Case {
        int width, height;
        bool second;
    } cases[] = {{1080, 1920, false}, {1200, 1920, true}, {900, 1920, false}};
    for (const Case& c : cases) {
        engine::App app(testing_support::quietOptions());
        // The resolution and both children must be in place before the component is added: no
        // frame runs here, so the choice is made during AddComponent.
        engine::Screen::SetResolution(c.width, c.height);
        auto* go = GameObject::Create("Button");
        auto* first = GameObject::Create("Tall", go);
        auto* second = GameObject::Create("Wide", go);
        go->AddComponent<EventFieldButton>();
        EXPECT_EQ(first->activeSelf(), !c.second) << c.width << "x" << c.height;
        EXPECT_EQ(second->activeSelf(), c.second) << c.width << "x" << c.height;
    }
}

}  // namespace
