/*
 * These tests play the shipped game through whole weeks of events: launch, jump the clock, let
 * frames run, then look at what the player would find. The fixture launches to the main scene at a
 * chosen time, and stop() followed by another launch acts as closing and reopening the game on the
 * same save. Time decides the flow: a countdown ends the event, the end moves the rotation on and
 * starts a delay, and the delay starts the next event. The tests count starts and ends as well as
 * checking the state, because several paths can ask for the same start or end. Others follow the
 * event's currencies, board, tasks and room through an end, a restart or a completion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/time/DateTime.h"
#include "game/board/Chip.h"
#include "game/board/FieldController.h"
#include "game/board/GameMode.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/CurrencyModifyInfo.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/core/Event_CallBack.h"
#include "game/core/Timer.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/offers/GoldenPass.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/GoldenPassReward.h"
#include "game/progression/Furniture.h"
#include "game/progression/RoomUI.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/progression/TasksPopup.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

using engine::Clocks;
using engine::DateTime;
using engine::GameObject;

namespace {

constexpr int kBirthdayRoom = 14;  // the build index of the first event's room

// The shipped game with its two events, on a clock the test moves: weeks pass in jumps of the clock,
// the frames in between running as the player's would.
class EventLifeCycle : public testing_support::GameFixture {
protected:
    // Wednesday 13 March 2024, noon local (the zone is UTC), with the events unlocked.
    static DateTime wednesday() { return {2024, 3, 13, 12, 0, 0}; }

    // The clock and the save are prepared before the main scene comes up, so the controller meets
    // them on its first look. The optional callback edits the save at that point, for a test that
    // begins in the middle of a rotation. An ASSERT in a helper like this returns from the helper
    // only; the test itself goes on.
    void launchAt(DateTime now, const std::function<void(engine::Prefs&)>& before = {}) {
        start();
        Clocks::SetZoneOffsetSeconds(0);
        Clocks::SetUtcNow(now);
        // Stored only when missing, so a relaunch keeps the count the save already has.
        if (!app->prefs().HasKey("taskTotalNum")) app->prefs().SetInt("taskTotalNum", 15);
        if (before) before(app->prefs());
        ASSERT_TRUE(runUntilScene("0_Main"));
        settle();
    }
    void settle(double seconds = 2) { app->advance(seconds); }
    // The settling takes two seconds of its own, so a jump to 23:59:50 leaves the clock near
    // 23:59:52.
    void jumpTo(DateTime now) {
        Clocks::SetUtcNow(now);
        settle();
    }

    // Dereferenced unchecked, so it can be used only while a launched game is running.
    static EventController& events() { return *EventController::instance(); }
    static RoomUI& room() { return *RoomUI::instance(); }
    static bool active() { return events().EventActive; }
    engine::Prefs& prefs() { return app->prefs(); }
    // The count covers the current launch: a start made before stop() no longer shows after the
    // next launchAt(). The log lines behave the same way.
    static int starts() { return engine::AnalyticsSinkStandIn::current().count("StartEvent"); }
    // Counts the lines that contain the fragment; a line that holds it twice counts once.
    static int logged(const std::string& fragment) {
        const auto& lines = engine::Log::Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const engine::Log::Line& l) {
            return l.text.find(fragment) != std::string::npos;
        }));
    }
    // Where the running event's countdown ends.
    DateTime eventEnd() {
        // EventTimer stores the moment the countdown began, not its end. A start on Wednesday 13
        // March at noon plus 388800 seconds, four and a half days, gives Monday 18 March 00:00.
        DateTime start;
        EXPECT_TRUE(DateTime::TryParse(prefs().GetString("EventTimer", ""), start));
        return start.AddSeconds(prefs().GetInt("EventDuration", 0));
    }
    // The room screen shows again (from the board), as after any visit to the board.
    void backToTheRoomScreen() {
        UIController::instance()->showScreen("GameUI");
        settle(1);
        UIController::instance()->showScreen("RoomUI");
        settle(1);
    }
    // Goes in by the button as a player does, so the button has to be visible and reachable on the
    // room screen.
    void enterTheEvent() {
        ASSERT_TRUE(testing_support::tapObject(*app, room()._eventButton->gameObject()));
        settle();
        ASSERT_TRUE(EventController::isEvent());
    }
    // Looks through both the tasks and the pieces to build, and gives null for an unknown id. Task
    // pointers do not survive a relaunch, so tests ask by id again.
    static Task* eventTask(const std::string& id) {
        for (auto* list : {&events().currentEvent()->tasks(), &events().currentEvent()->buildTasks()})
            for (Task* t : *list)
                if (t->id == id) return t;
        return nullptr;
    }
    // The event board's chips by cell.
    static std::map<int, std::string> eventBoard() {
        // Plain values instead of Chip pointers, so a board noted before stop() can be compared
        // with the one restored later. Dead references, chips of another field and chips without a
        // cell are left out.
        std::map<int, std::string> cells;
        for (const auto& ref : ItemsController::chips())
            if (Chip* chip = ref.get(); chip && chip->fieldName() == "EVENT_" && chip->cellId() >= 0)
                cells[chip->cellId()] = chip->itemId();
        return cells;
    }
    static bool open(const char* popup) {
        return UIController::popups().find(popup)->gameObject()->activeSelf();
    }
    static bool shown(const char* headerChild) {
        return UIController::instance()->headerCurrencies->child(headerChild)->activeSelf();
    }
};

// A countdown ends within its last second, so an event played to its end ends on Sunday at 23:59:59
// and a delay of one day ends at the midnight that follows: the next event starts on the Monday.
TEST_F(EventLifeCycle, EventsFollowOneAnotherWeekByWeek) {
    launchAt(wednesday());
    ASSERT_TRUE(active()) << "the first event starts once the events unlock";
    EXPECT_EQ(EventController::currentEventId(), 1);
    EXPECT_EQ(prefs().GetInt("EventDuration"), 388800);
    EXPECT_EQ(eventEnd(), DateTime(2024, 3, 18, 0, 0, 0));
    EXPECT_EQ(events().eventButtonTimerText->text, "Birthday party");

    jumpTo({2024, 3, 17, 23, 59, 50});
    EXPECT_TRUE(active());
    // These seconds cross midnight: the event ends at 23:59:59, its delay lasts one second, and
    // the next event begins on Monday.
    settle(12);
    ASSERT_TRUE(active()) << "the garden party follows at once";
    EXPECT_EQ(EventController::currentEventId(), 2);
    EXPECT_EQ(prefs().GetInt("EventDelayDuration"), 1);
    EXPECT_EQ(eventEnd(), DateTime(2024, 3, 25, 0, 0, 0));
    EXPECT_EQ(events().eventButtonTimerText->text, "Garden party");

    jumpTo({2024, 3, 24, 23, 59, 50});
    settle(12);
    EXPECT_FALSE(active()) << "the birthday party waits two days after a week, one of them Sunday";
    EXPECT_EQ(EventController::currentEventId(), 1);
    // Counted from Sunday 23:59:59, the midnight two days ahead is Tuesday 00:00: one second plus
    // 86400.
    EXPECT_EQ(prefs().GetInt("EventDelayDuration"), 86401);
    jumpTo({2024, 3, 25, 23, 59, 50});
    EXPECT_FALSE(active());
    settle(12);
    ASSERT_TRUE(active());
    // A start on Tuesday still ends on the coming Monday, so the delay shortens the event instead
    // of shifting its end.
    EXPECT_EQ(eventEnd(), DateTime(2024, 4, 1, 0, 0, 0));
    // Birthday, garden and birthday again make three starts; the third event still runs, so there
    // are two ends.
    EXPECT_EQ(starts(), 3);
    EXPECT_EQ(logged("!endEvent"), 2);
}

TEST_F(EventLifeCycle, AnEventThatEndedWhileTheGameWasClosedEndsOnceAtTheNextLaunch) {
    launchAt(wednesday());
    ASSERT_TRUE(active());
    Currency::AddEventCoin(50);
    Currency::AddGoldenStars(20);  // pass level 2
    ASSERT_EQ(GoldenPassController::level(), 2);
    GoldenPassReward* reward = GoldenPass::rewards_().at(0);
    reward->claimed(true);
    jumpTo({2024, 3, 14, 9, 0, 0});
    stop();

    launchAt({2024, 3, 19, 10, 0, 0});  // the birthday party ended on Monday
    backToTheRoomScreen();              // and the room screen asks for the first event again
    // Both the launch and the room screen come after the end was due, yet the end and the step of
    // the rotation may happen only once.
    EXPECT_EQ(logged("!endEvent"), 1);
    EXPECT_EQ(logged("setNewEvent: "), 1);
    EXPECT_EQ(EventController::currentEventId(), 2) << "one step of the rotation";
    EXPECT_FALSE(active());
    EXPECT_EQ(starts(), 0);
    // the delay is counted from the day the end ran: the garden party starts on Wednesday
    EXPECT_EQ(prefs().GetInt("EventDelayDuration"), 50400);
    // The 50 coins, the 20 stars and the level they gave belong to the ended event, and none of
    // them may reach the next one. From Tuesday 10:00 the delay has 14 hours to midnight, the
    // 50400 above.
    EXPECT_EQ(Currency::GetValue(ItemType::EventCoin), 0);
    EXPECT_EQ(Currency::GetValue(ItemType::GoldenStar), 0);
    EXPECT_EQ(GoldenPassController::level(), 0);
    // Fetched again, because the reward pointer from before stop() belongs to the earlier launch.
    EXPECT_FALSE(GoldenPass::rewards_().at(0)->claimed());
}

TEST_F(EventLifeCycle, ADelayThatEndedWhileTheGameWasClosedStartsItsEventOnce) {
    launchAt(wednesday());
    jumpTo({2024, 3, 18, 0, 0, 0});
    ASSERT_EQ(EventController::currentEventId(), 2);
    ASSERT_FALSE(active());
    stop();

    launchAt({2024, 3, 21, 9, 0, 0});  // the garden party was due on Tuesday
    backToTheRoomScreen();
    ASSERT_TRUE(active());
    EXPECT_EQ(EventController::currentEventId(), 2);
    EXPECT_EQ(starts(), 1);
    // The late start costs the player the days missed: from Thursday the event still ends on
    // Monday.
    EXPECT_EQ(eventEnd(), DateTime(2024, 3, 25, 0, 0, 0));
    EXPECT_EQ(prefs().GetString("EventDelayTimer", "x"), "");
}

// The rotation back at event 1 while its delay runs: the first start neither jumps the delay nor starts
// the event a second time when the delay ends.
TEST_F(EventLifeCycle, TheFirstStartAndTheCalendarStartEventOneOnce) {
    // The save describes event 2 as started on 19 March with six days to run, 518400 seconds, so
    // at this launch it has four hours left.
    launchAt({2024, 3, 24, 20, 0, 0}, [](engine::Prefs& p) {
        p.SetInt("CURRENT_EVENT_ID", 2);
        p.SetString("EventTimer", "2024-03-19 00:00:00");
        p.SetInt("EventDuration", 518400);
    });
    ASSERT_TRUE(active());
    jumpTo({2024, 3, 25, 0, 0, 0});
    ASSERT_EQ(EventController::currentEventId(), 1);
    backToTheRoomScreen();
    EXPECT_FALSE(active()) << "event 1 waits for its delay";

    // Set directly instead of through jumpTo(), whose two seconds of settling would let the delay
    // start the event before the call below. The three frames stop in the gap between the end of
    // the delay and its own start, where both paths could start event 1.
    Clocks::SetUtcNow({2024, 3, 27, 0, 0, 0});
    app->runFrames(3);  // the delay has ended and waits its second
    events().startFirstEvent();
    settle();
    EXPECT_TRUE(active());
    EXPECT_EQ(starts(), 1);
    EXPECT_EQ(EventController::currentEventId(), 1);
    EXPECT_EQ(eventEnd(), DateTime(2024, 4, 1, 0, 0, 0));
}

TEST_F(EventLifeCycle, AClockSetBackNeitherEndsNorRestartsTheEvent) {
    launchAt(wednesday());
    ASSERT_TRUE(active());
    // Three days back from Wednesday noon is Sunday noon. The end stays fixed, so the countdown
    // grows from 4.5 to 7.5 days, about 648000 seconds.
    Clocks::SetDeviceSkewSeconds(-3 * 86400);  // back to Sunday
    settle();
    backToTheRoomScreen();
    EXPECT_TRUE(active());
    EXPECT_EQ(starts(), 1);
    EXPECT_GT(events().timer->timer.TotalSeconds(), 388800) << "the countdown still aims at its Monday";

    // The skew is removed first, so that the jump reaches the Monday the event ends on.
    Clocks::SetDeviceSkewSeconds(0);
    jumpTo({2024, 3, 18, 0, 0, 0});
    EXPECT_FALSE(active());
    EXPECT_EQ(logged("!endEvent"), 1);
}

// The end goes through the currency store: its cache, its counters and the next change all see the reset.
TEST_F(EventLifeCycle, TheEndResetsTheEventCurrenciesThroughTheStore) {
    launchAt(wednesday());
    enterTheEvent();  // the event's counters are up
    // Both balances are moved before the listener is added. The reset then has something to
    // change, and the list below records nothing of these two calls.
    Currency::AddEventCoin(70);
    Currency::SpendEventEnergy(30);
    std::vector<ItemType> announced;
    Event_CallBack onModify{[&](const std::any& data) {
        // The pointer form of any_cast gives null for another kind of data, which is skipped
        // instead of throwing.
        if (const auto* info = std::any_cast<CurrencyModifyInfo>(&data)) announced.push_back(info->Type);
    }};
    // Held in a variable declared after the list it fills, so at the end of the test the
    // subscription goes before the list does.
    engine::Subscription listener =
        EventManager::GetInstance().AddEventListener(CustomEventType::CURRENCY_MODIFY, onModify);
    jumpTo({2024, 3, 18, 0, 0, 0});
    EXPECT_EQ(Currency::GetValue(ItemType::EventCoin), 0);
    EXPECT_EQ(Currency::GetValue(ItemType::EventEnergy), 100);
    EXPECT_NE(std::find(announced.begin(), announced.end(), ItemType::EventCoin), announced.end());
    EXPECT_NE(std::find(announced.begin(), announced.end(), ItemType::EventEnergy), announced.end());
    ASSERT_NE(Currency::eventCoins(), nullptr);
    EXPECT_EQ(Currency::eventCoins()->valueText->text, "0");

    jumpTo({2024, 3, 19, 0, 0, 0});
    ASSERT_TRUE(active());
    Currency::AddEventCoin(5);
    // A reset made only in the save would leave 70 in the cache, and this change would then store
    // 75.
    EXPECT_EQ(prefs().GetInt("CURRENCY_EventCoin"), 5) << "the old balance is not written back";
}

TEST_F(EventLifeCycle, ARestartInTheMiddleOfAnEventKeepsItsBoardAndTasks) {
    launchAt(wednesday());
    enterTheEvent();
    EXPECT_NE(engine::SceneManager::GetSceneByBuildIndex(kBirthdayRoom), nullptr);
    EXPECT_TRUE(shown("EventCoinsCurrency"));
    EXPECT_FALSE(shown("CoinsCurrency"));
    EXPECT_EQ(logged("FieldController init: new board EVENT_"), 1);
    ASSERT_FALSE(eventBoard().empty());

    // the first task's cookies on the board, delivered from the board's task list
    Item* cookie = ItemsController::GetItemByID("BPFood_2");
    // The free cell is asked for on each turn, because the first cookie takes the one found
    // before. Two cookies are what the first task needs.
    for (int i = 0; i < 2; ++i) ASSERT_NE(Chip::create(cookie, FieldController::firstFreeCellId()), nullptr);
    UIController::instance()->showScreen("GameUI");
    settle();
    ASSERT_TRUE(open("TasksPopup"));
    TasksPopup* list = TasksPopup::instance();
    // The row of the first task is not child 0; the list's offset gives its position in the group.
    GameObject* first = list->tasksGroup->child(list->offset);
    ASSERT_TRUE(testing_support::tapObject(*app, first->child("CompleteButton")));
    settle();
    ASSERT_TRUE(eventTask("Event1_Task_1")->completed());
    EXPECT_TRUE(eventTask("Event1_Task_3")->active()) << "it opens the next one";
    EXPECT_EQ(Currency::GetValue(ItemType::EventCoin), 20);
    EXPECT_EQ(Currency::GetValue(ItemType::GoldenStar), 3);
    // Noted after the delivery, so it is the board without the two cookies that has to come back.
    const std::map<int, std::string> board = eventBoard();
    stop();

    launchAt({2024, 3, 14, 9, 0, 0});
    EXPECT_FALSE(EventController::isEvent()) << "every launch starts outside the event room";
    ASSERT_TRUE(active());
    enterTheEvent();
    // The log began anew with this launch, so 0 means the board was restored and not laid out a
    // second time.
    EXPECT_EQ(logged("FieldController init: new board EVENT_"), 0);
    EXPECT_EQ(eventBoard(), board);
    EXPECT_TRUE(eventTask("Event1_Task_1")->completed());
    EXPECT_TRUE(eventTask("Event1_Task_3")->active());
    std::vector<std::string> activeIds;
    for (Task* t : TasksController::activeTasks()) activeIds.push_back(t->id);
    // Compared as a whole and in order: task 1 is gone, and task 3, which it opened, stands behind
    // task 2.
    EXPECT_EQ(activeIds, (std::vector<std::string>{"Event1_Task_2", "Event1_Task_3"}));
    EXPECT_EQ(Currency::GetValue(ItemType::EventCoin), 20);
}

TEST_F(EventLifeCycle, AnEndWhileInsideTheEventRoomLeavesItFirst) {
    launchAt(wednesday());
    enterTheEvent();
    // A popup is left open on purpose: the end has to close it as well as leave the room.
    UIController::showPopup("TasksPopup");
    settle(1);
    jumpTo({2024, 3, 18, 0, 0, 0});
    EXPECT_FALSE(EventController::isEvent());
    EXPECT_FALSE(open("TasksPopup"));
    // Leaving is more than a switch of state: the event's scene is unloaded, the story room is
    // loaded, and the counters, the board mode and the task list go back to the regular ones.
    EXPECT_EQ(engine::SceneManager::GetSceneByBuildIndex(kBirthdayRoom), nullptr);
    EXPECT_NE(engine::SceneManager::GetSceneByBuildIndex(1), nullptr) << "the story room again";
    EXPECT_TRUE(shown("CoinsCurrency"));
    EXPECT_EQ(FieldController::Mode(), GameMode::Regular);
    EXPECT_EQ(TasksController::tasks(), TasksController::tasksDefault());
    EXPECT_TRUE(room()._eventButton->gameObject()->activeSelf());
    EXPECT_FALSE(room()._roomButton->gameObject()->activeSelf());
    EXPECT_EQ(EventController::currentEventId(), 2);
}

// Its last piece bought after the last task, the event celebrates once and goes back into its room.
TEST_F(EventLifeCycle, TheLastPieceCompletesTheEventOnce) {
    launchAt(wednesday());
    enterTheEvent();
    // The tasks are finished by hand, not played. Inactive alone is not enough; each also gets a
    // variant, as a finished task has.
    for (Task* t : events().currentEvent()->tasks()) {
        t->active(false);
        t->variant(0);
    }
    // Has to follow the loop: it works out the active tasks from the changed ones, and the loop
    // below needs the pieces to be active.
    TasksController::updateActiveTasks();
    Currency::AddEventCoin(200);
    const auto& pieces = events().currentEvent()->buildTasks();
    ASSERT_EQ(pieces.size(), 5u);
    int cost = 0;
    for (Task* piece : pieces) {
        ASSERT_TRUE(piece->active()) << piece->id;
        ASSERT_TRUE(testing_support::tapObject(*app, piece->furniture->taskGO.get())) << piece->id;
        cost += piece->CostCoin;
        settle(3);
        EXPECT_TRUE(piece->completed()) << piece->id;
        // Comparing the two conditions checks both sides: the popup stays closed after each of the
        // first four pieces and opens with the fifth.
        EXPECT_EQ(open("EventCompletePopup"), piece == pieces.back()) << piece->id;
    }
    EXPECT_EQ(Currency::GetValue(ItemType::EventCoin), 200 - cost);
    settle(8);  // the continue button grows in
    GameObject* next =
        UIController::popups().find("EventCompletePopup")->gameObject()->child("Tween/ContinueButton");
    ASSERT_TRUE(testing_support::tapObject(*app, next));
    settle();
    EXPECT_FALSE(open("EventCompletePopup"));
    EXPECT_TRUE(EventController::isEvent());
    EXPECT_NE(engine::SceneManager::GetSceneByBuildIndex(kBirthdayRoom), nullptr);
    EXPECT_TRUE(shown("EventCoinsCurrency")) << "still the event's counters";
    // Each purchase asks whether a piece is left. The first four find one and log it; the fifth
    // finds none and completes the event.
    EXPECT_EQ(logged("is still to buy"), 4) << "asked after every piece";
}

}  // namespace
