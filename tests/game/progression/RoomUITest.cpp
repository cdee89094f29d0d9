/*
 * Checks the room screen of a booted game: the task progress panel, button locks, sliding edge
 * panels, hints, the tournament invitation and the switch to the event room. The fixture replaces
 * the game's rooms and tasks with its own, so a test decides how many tasks exist and which are
 * done. Tests call the screen's methods or fire its events, then advance time in steps that add up
 * from that call and read positions, slider values, saved settings and sent events. The global
 * lists hold plain pointers to objects the fixture owns, so they are emptied before those objects
 * go. A second fixture adds the room controller and the header's currencies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/toolkit/GRoot.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/economy/Currency.h"
#include "game/liveops/TournamentsController.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/RoomUI.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/ui/BaseSprite.h"
#include "game/ui/UILayerManager.h"
#include "tests/game/ui/MainUiFixture.h"
#include "tests/support/UiInput.h"

using engine::GameObject;

namespace {

// The room screen of the booted game, with rooms and story tasks of the test's own making.
class RoomUITest : public ui_test::MainUiTest {
protected:
    // The lists are cleared after the base SetUp, so the rooms and tasks that boot put there do
    // not mix with the test's own.
    void SetUp() override {
        MainUiTest::SetUp();
        TasksController::tasks().clear();
        RoomController::rooms().clear();
    }
    // The lists are emptied before the game is taken down. rooms_ and tasks_ are destroyed later,
    // with the fixture, so the objects are still alive while the base TearDown runs.
    void TearDown() override {
        TasksController::tasks().clear();
        RoomController::rooms().clear();
        MainUiTest::TearDown();
    }

    static RoomUI& room() { return *RoomUI::instance(); }
    static GameObject* progressPanel() { return room().taskProgressSlider->gameObject()->parent(); }
    static float panelY() { return progressPanel()->transform().anchoredPosition.y; }
    static float bar() { return room().taskProgressSlider->value(); }

    // A room of that id with `tasks` story tasks, the first `done` of them completed.
    Room* addRoom(int id, int tasks, int done, Item* reward) {
        // Rooms and tasks are held by unique_ptr, so the plain pointers in the global lists and
        // the one returned here stay valid when these vectors grow.
        auto& r = rooms_.emplace_back(std::make_unique<Room>());
        r->id = id;
        r->reward = reward;
        RoomController::rooms().push_back(r.get());
        for (int i = 0; i < tasks; ++i) {
            auto& t = tasks_.emplace_back(std::make_unique<Task>());
            // The second task of room 1 gets the id "1_Task_1_2".
            t->id = std::to_string(id) + "_Task_" + std::to_string(id) + "_" + std::to_string(i + 1);
            t->room = r.get();
            // A completed task is inactive and has a chosen variant; an open one is active and has
            // none set here.
            t->active(i >= done);
            if (i < done) t->variant(0);
            TasksController::tasks().push_back(t.get());
        }
        return r.get();
    }
    // Three rooms so the first playthrough is not over (every room done would be a replay round).
    Room* playthrough(int tasks, int done, Item* reward) {
        Room* first = addRoom(1, tasks, done, reward);
        addRoom(2, 2, 0, nullptr);
        addRoom(3, 2, 0, nullptr);
        Room::lastOpenedRoom(first);
        return first;
    }
    static Item* coins() { return engine::DataAssets::Load<Item>("Items/Coin_3"); }

    std::vector<std::unique_ptr<Room>> rooms_;
    std::vector<std::unique_ptr<Task>> tasks_;
};

TEST_F(RoomUITest, TheTaskThatFinishesTheRoomFillsTheBarAndPaysTheRoomReward) {
    Item* reward = coins();
    ASSERT_NE(reward, nullptr);
    // onTaskComplete() is called with three of four tasks done and counts the one being finished
    // as a further step. The bar therefore starts at 3 and moves to 4, which fills it and makes
    // the reward due.
    playthrough(4, 3, reward);
    app->runFrames(1);
    ASSERT_FLOAT_EQ(panelY(), RoomUI::kProgressRestY) << "the panel rests off screen";
    const int before = Currency::GetValue(ItemType::Coin);

    room().onTaskComplete();
    EXPECT_FLOAT_EQ(room().taskProgressSlider->maxValue(), 4) << "the room's tasks";
    EXPECT_FLOAT_EQ(bar(), 3) << "the completed ones, at once";
    ASSERT_TRUE(room().taskProgressRewardChip->gameObject()->activeSelf());
    EXPECT_EQ(room().taskProgressRewardChip->item, reward);

    app->advance(0.45);
    EXPECT_FLOAT_EQ(panelY(), RoomUI::kProgressRestY) << "the slide in waits 0.5 s";
    app->advance(0.8);  // 1.25 s: 0.5 s delay + 0.7 s slide
    EXPECT_FLOAT_EQ(panelY(), RoomUI::kProgressShownY);
    EXPECT_FLOAT_EQ(bar(), 3) << "the bar waits 1.5 s";
    app->advance(1.15);  // 2.4 s
    EXPECT_GT(bar(), 3);
    EXPECT_LT(bar(), 4);
    // Taken before the bar is full, so the flying copy shows up as exactly one more child of the
    // panel.
    const std::size_t children = progressPanel()->childCount();
    app->advance(0.15);  // 2.55 s: full
    EXPECT_FLOAT_EQ(bar(), 4);
    EXPECT_EQ(progressPanel()->childCount(), children + 1) << "a copy of the reward chip flies out";
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), before) << "granted when it lands";
    app->advance(1.5);  // 4.05 s: landed
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), before + reward->count);

    app->advance(0.5);  // 4.55 s
    EXPECT_FLOAT_EQ(panelY(), RoomUI::kProgressShownY) << "a finished room keeps the panel up until 4.6 s";
    app->advance(0.85);  // 5.4 s: 4.6 s + 0.7 s
    EXPECT_FLOAT_EQ(panelY(), RoomUI::kProgressRestY);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), before + reward->count) << "paid once";
}

TEST_F(RoomUITest, AnyOtherTaskSlidesThePanelAwayAfterItsStepWithoutAReward) {
    Item* reward = coins();
    // One task of four is done, so the bar goes from 1 to 2 and the room stays unfinished. The
    // panel then leaves at 2.6 s instead of 4.6 s and is back at 2.6 + 0.7 = 3.3 s; the checks at
    // 3.25 s and 3.35 s lie on either side of that.
    playthrough(4, 1, reward);
    app->runFrames(1);
    const int before = Currency::GetValue(ItemType::Coin);
    room().onTaskComplete();
    EXPECT_FLOAT_EQ(bar(), 1);
    app->advance(2.55);
    EXPECT_FLOAT_EQ(bar(), 2);
    EXPECT_FLOAT_EQ(panelY(), RoomUI::kProgressShownY);
    app->advance(0.7);  // 3.25 s: on its way back since 2.6 s
    EXPECT_GT(panelY(), RoomUI::kProgressShownY);
    app->advance(0.1);  // 3.35 s
    EXPECT_FLOAT_EQ(panelY(), RoomUI::kProgressRestY);
    // Runs on to 5.35 s, well past the 4.05 s by which a finished room's reward has landed.
    app->advance(2);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), before) << "no reward before the room is done";
}

TEST_F(RoomUITest, TheFirstCompletionAfterARoomChangeTakesTheNewRoomsBarAndReward) {
    Item* firstReward = coins();
    Item* secondReward = engine::DataAssets::Load<Item>("Items/Gem_2");
    Room* first = addRoom(1, 3, 1, firstReward);
    Room* second = addRoom(2, 5, 0, secondReward);
    addRoom(3, 2, 0, nullptr);
    Room::lastOpenedRoom(first);
    app->runFrames(1);
    room().onTaskComplete();
    EXPECT_FLOAT_EQ(room().taskProgressSlider->maxValue(), 3);
    // Six seconds outlast even the longer sequence of a finished room, which is over by 5.4 s, so
    // the next call starts from a resting panel.
    app->advance(6);

    Room::lastOpenedRoom(second);
    room().onTaskComplete();
    // This holds the id of the room the bar was last set up for. A different id makes the next
    // completion take over the new room's task count and reward; it stays at -1 while there has
    // been no room.
    EXPECT_EQ(room().roomProgressInitialized, 2);
    EXPECT_FLOAT_EQ(room().taskProgressSlider->maxValue(), 5);
    EXPECT_FLOAT_EQ(bar(), 0);
    EXPECT_EQ(room().taskProgressRewardChip->item, secondReward);
    app->advance(6);
}

TEST_F(RoomUITest, WithoutARoomTheSequenceIsSkipped) {
    Room::lastOpenedRoom(nullptr);
    app->runFrames(1);
    room().onTaskComplete();
    // At 3 s a running sequence would still have the panel on its way back, between 2.6 s and 3.3
    // s. Finding it at rest shows that it did not move at all.
    app->advance(3);
    EXPECT_FLOAT_EQ(panelY(), RoomUI::kProgressRestY);
    EXPECT_EQ(room().roomProgressInitialized, -1);
}

// ---- the mini-games and capsule buttons ----

TEST_F(RoomUITest, TheMiniGameAndCapsuleButtonsUnlockByTheCompletedTaskCount) {
    struct Case {
        int done;
        int adOpenLv;  // 0: no remote value
        int gashaOpenLv;
        bool adOpen, gashaOpen;
    };
    // Without remote values the mini-games open at 22 completed tasks and the capsule machine at
    // 20, so 21 opens the capsule button alone. A remote value replaces the default in both
    // directions: 5 tasks are enough for a level of 5 but not for 6, and 30 are too few for 40 and
    // 31.
    const Case cases[] = {
        {0, 0, 0, false, false},   {19, 0, 0, false, false}, {20, 0, 0, false, true}, {21, 0, 0, false, true},
        {22, 0, 0, true, true},    {5, 5, 6, true, false},   {30, 40, 31, false, false},
    };
    const engine::Color grey{0.6f, 0.6f, 0.6f, 1}, white{1, 1, 1, 1};
    app->runFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE("taskTotalNum " + std::to_string(c.done));
        app->prefs().SetInt("taskTotalNum", c.done);
        // Saved values last from one case to the next, so a 0 in the table has to delete the key
        // and not just leave it unwritten.
        if (c.adOpenLv) {
            app->prefs().SetInt("ADGameOpenLv", c.adOpenLv);
        } else {
            app->prefs().DeleteKey("ADGameOpenLv");
        }
        if (c.gashaOpenLv) {
            app->prefs().SetInt("GashaponOpenLv", c.gashaOpenLv);
        } else {
            app->prefs().DeleteKey("GashaponOpenLv");
        }
        room().RefreshBtnState();
        // The icon is the button's first child and the label its second. The test reaches them by
        // position, so reordering them in the layout breaks it.
        auto* adIcon = room()._ADPlayButton->gameObject()->child(0)->GetComponent<engine::Image>();
        auto* gashaIcon = room()._GashaponBtn->gameObject()->child(0)->GetComponent<engine::Image>();
        auto* gashaText = room()._GashaponBtn->gameObject()->child(1)->GetComponent<engine::Text>();
        EXPECT_EQ(adIcon->color, c.adOpen ? white : grey);
        EXPECT_EQ(gashaIcon->color, c.gashaOpen ? white : grey);
        EXPECT_EQ(gashaText->color, c.gashaOpen ? white : grey);
    }
}

TEST_F(RoomUITest, ALockedMiniGameButtonToastsTheTaskThatOpensItAndAnOpenOneOpensTheMenu) {
    // One task short of the default level of 22, which is also the number the toast has to name.
    app->prefs().SetInt("taskTotalNum", 21);
    app->runFrames(1);
    room()._ADPlayButton->onClick.Invoke();
    app->runFrames(1);
    engine::GComponent* layer = ZQ::Scripts::Core::UILayerManager::instance()->GetLayer(UILayer::Sprite);
    ASSERT_NE(layer, nullptr);
    ASSERT_GT(layer->numChildren(), 0);
    // The newest child is the last one, on top of the layer.
    engine::GComponent* toast = layer->GetChildAt(layer->numChildren() - 1)->asCom();
    EXPECT_EQ(toast->resourceURL, "ui://CommonUI/TipsUI");
    EXPECT_EQ(toast->GetChild("txt")->text(), "Unlocks after task 22");  // "完成第22个任务开启", in English
    app->advance(3);  // the toast has gone

    app->prefs().SetInt("taskTotalNum", 22);
    const int open = BaseSprite::openCount();
    room().ADPlay();
    app->runFrames(2);
    EXPECT_EQ(BaseSprite::openCount(), open + 1) << "the mini-game menu";
    // The layer may be empty once the toast has gone. If something is there, the top entry must
    // not be another toast.
    if (layer->numChildren() > 0) {
        EXPECT_NE(layer->GetChildAt(layer->numChildren() - 1)->asCom()->resourceURL, "ui://CommonUI/TipsUI");
    }
}

TEST_F(RoomUITest, TheCapsuleHintIsMarkedOnceAfterTheMachineUnlocks) {
    app->prefs().DeleteKey("hasShowGashaTutorial");  // a save on which the hint was never seen
    app->runFrames(1);
    room().showButtons();
    EXPECT_EQ(app->prefs().GetInt("hasShowGashaTutorial", 0), 0) << "still locked";
    // 20 is the capsule machine's default level, so the same showButtons() call that did nothing
    // above now brings up the hand and stores the mark.
    app->prefs().SetInt("taskTotalNum", 20);
    room().showButtons();
    EXPECT_EQ(app->prefs().GetInt("hasShowGashaTutorial", 0), 1);
    EXPECT_NE(room()._GashaponBtn->gameObject()->child("Hand(Clone)"), nullptr) << "marked as its hand came up";
    restart();
    EXPECT_EQ(app->prefs().GetInt("hasShowGashaTutorial", 0), 1) << "once per install";
}

// ---- the edge panels ----

TEST_F(RoomUITest, TheEdgePanelsSlideOutInTwoSecondsAndBackInHalfASecond) {
    app->advance(5);  // the room the game opens on has come up, with its own slide in
    auto pos = [](const engine::Ref<GameObject>& p) { return p->transform().anchoredPosition; };
    // The slide out takes 2 s, so the panel is still moving after 1 s and has arrived at 2.05 s.
    // The top panel leaves upwards, which is why its y is still below the hidden value halfway.
    room().hideButtons();
    app->advance(1);
    EXPECT_LT(pos(room()._topButtons).y, RoomUI::kTopHiddenY) << "still on the way";
    app->advance(1.05);
    EXPECT_FLOAT_EQ(pos(room()._topButtons).y, RoomUI::kTopHiddenY);
    EXPECT_FLOAT_EQ(pos(room()._bottomButtons).y, RoomUI::kBottomHiddenY);
    EXPECT_FLOAT_EQ(pos(room()._leftButtons).x, RoomUI::kLeftHiddenX);
    EXPECT_FLOAT_EQ(pos(room()._rightButtons).x, RoomUI::kRightHiddenX);

    // Both calls come with no time between them. The last check, at 2.55 s, is later than the
    // dropped 2 s slide would have ended, so a slide still running underneath would have moved the
    // panel away.
    room().hideButtons();
    room().showButtons();  // the running slide is dropped, not raced
    app->advance(0.55);
    EXPECT_FLOAT_EQ(pos(room()._topButtons).y, RoomUI::kTopShownY);
    EXPECT_FLOAT_EQ(pos(room()._bottomButtons).y, RoomUI::kBottomShownY);
    EXPECT_FLOAT_EQ(pos(room()._leftButtons).x, RoomUI::kLeftShownX);
    EXPECT_FLOAT_EQ(pos(room()._rightButtons).x, RoomUI::kRightShownX);
    app->advance(2);
    EXPECT_FLOAT_EQ(pos(room()._topButtons).y, RoomUI::kTopShownY);
}

// ---- the play-button hint ----

TEST_F(RoomUITest, ThePlayButtonHintNeedsAnOpenTwelfthTaskAndAShortListShowsNone) {
    app->runFrames(1);
    GameObject* helper = room().playButtonHelper.get();
    // The hint looks at the twelfth entry of the whole task list, across rooms. Five tasks leave
    // no such entry; the seven of room 2 make 5 + 7 = 12, and the entry is then index 11, the last
    // task of that room.
    addRoom(1, 5, 0, nullptr);  // five tasks: no twelfth one
    room().showPlayButtonHelper();
    app->advance(2);
    EXPECT_FALSE(helper->activeSelf());

    addRoom(2, 7, 0, nullptr);  // twelve now, the twelfth open
    room().showPlayButtonHelper();
    app->advance(0.3);
    EXPECT_FALSE(helper->activeSelf()) << "shown when the first scale ends";
    app->advance(0.3);
    EXPECT_TRUE(helper->activeSelf());
    app->advance(1.2);
    EXPECT_NEAR(helper->transform().localScale.x, 1, 1e-3);

    // Hidden by hand, so the check at the end shows that the call did not bring it up again. The
    // two lines below complete the task the way addRoom() does.
    helper->SetActive(false);
    TasksController::tasks()[11]->active(false);
    TasksController::tasks()[11]->variant(0);
    room().showPlayButtonHelper();
    app->advance(2);
    EXPECT_FALSE(helper->activeSelf()) << "the twelfth task is done";
}

// ---- play and the tournament invitation ----

TEST_F(RoomUITest, TheLastInvitationDayComesBackAfterARestartAndABadValueReadsAsTheFirstDay) {
    app->runFrames(1);
    const engine::DateTime day(2024, 5, 17);
    room().LastInvitation(day);
    // The day is saved as its tick count in decimal text.
    EXPECT_EQ(app->prefs().GetString(RoomUI::InvitationSetting, ""), std::to_string(day.Ticks()));
    restart();
    EXPECT_EQ(room().LastInvitation(), day);

    // The bad values include plain text, a negative count and a number too large for 64 bits. The
    // restart makes the screen read the setting afresh, and what it cannot use becomes tick 0.
    for (const char* bad : {"yesterday", "", "-5", "99999999999999999999999"}) {
        SCOPED_TRACE(bad);
        app->prefs().SetString(RoomUI::InvitationSetting, bad);
        restart();
        EXPECT_EQ(room().LastInvitation().Ticks(), 0);
    }
}

TEST_F(RoomUITest, ScoreChangesCountOnlyADayAfterTheLastInvitationAndTheInvitationStoresToday) {
    // With no zone offset, RoomUI::Today() follows the UTC time set here.
    engine::Clocks::SetZoneOffsetSeconds(0);
    engine::Clocks::SetUtcNow(engine::DateTime(2024, 5, 17, 15, 0, 0));
    app->runFrames(1);
    auto* tournaments = Tournaments::TournamentsController::Instance();
    room().LastInvitation(RoomUI::Today());
    tournaments->PlayerScoreChanged.Invoke(10);
    tournaments->PlayerScoreChanged.Invoke(11);
    EXPECT_EQ(room().scoredThisSession(), 0) << "the same day as the last invitation";

    // Only 9 hours and 5 minutes after the first time, but past midnight: what counts is the
    // calendar date and not 24 hours gone by.
    engine::Clocks::SetUtcNow(engine::DateTime(2024, 5, 18, 0, 5, 0));
    tournaments->PlayerScoreChanged.Invoke(12);
    EXPECT_EQ(room().scoredThisSession(), 1) << "a new calendar day";
    tournaments->JoinedTournament.Invoke(true);
    EXPECT_EQ(room().scoredThisSession(), 0) << "a join starts the count again";
    tournaments->PlayerScoreChanged.Invoke(13);
    ASSERT_EQ(room().scoredThisSession(), 1);

    // Not taking part: straight to the board, nothing stored.
    ASSERT_FALSE(tournaments->IsTakingPart());
    // Play() leaves the stored day at 17 May, which is now yesterday, and keeps the count. The
    // invitation further down is what stores today and sets the count back to 0.
    room().Play();
    app->advance(0.5);
    EXPECT_TRUE(UIController::screens().find("GameUI")->gameObject()->activeSelf());
    EXPECT_EQ(room().LastInvitation(), RoomUI::Today().AddDays(-1));
    EXPECT_EQ(room().scoredThisSession(), 1);

    UIController::instance()->showScreen("RoomUI");
    app->advance(0.5);
    room().showTournamentInvitation();
    EXPECT_EQ(room().LastInvitation(), engine::DateTime(2024, 5, 18));
    EXPECT_EQ(app->prefs().GetString(RoomUI::InvitationSetting, ""), std::to_string(engine::DateTime(2024, 5, 18).Ticks()));
    EXPECT_EQ(room().scoredThisSession(), 0);
    app->advance(0.5);
    EXPECT_TRUE(UIController::popups().find("TournamentInfoPopup")->gameObject()->activeSelf());
    EXPECT_FALSE(UIController::screens().find("GameUI")->gameObject()->activeSelf()) << "the invitation first";
}

TEST_F(RoomUITest, TheScreensTournamentSubscriptionsEndWithIt) {
    app->runFrames(1);
    auto* tournaments = Tournaments::TournamentsController::Instance();
    const std::size_t scores = tournaments->PlayerScoreChanged.count();
    ASSERT_GE(scores, 2u);
    ASSERT_GE(tournaments->JoinedTournament.count(), 2u);
    // Destroying the screen takes the tournament button below it along at once, so both must have
    // let go of the events by the next line.
    engine::DestroyImmediate(room().gameObject());
    EXPECT_EQ(RoomUI::instance(), nullptr);
    // the screen and the tournament button on it held them all
    EXPECT_EQ(tournaments->PlayerScoreChanged.count(), 0u);
    EXPECT_EQ(tournaments->JoinedTournament.count(), 0u);
    tournaments->PlayerScoreChanged.Invoke(3);  // reaches nothing that is gone
    tournaments->JoinedTournament.Invoke(true);
    app->runFrames(2);
}

// ---- the mode switch ----

class RoomModeSwitchTest : public RoomUITest {
protected:
    // The clock is fixed because visits to the event room are timed by it. Events sent during boot
    // are dropped at the end, so a test sees just its own.
    void SetUp() override {
        RoomUITest::SetUp();
        engine::Clocks::SetUtcNow(engine::DateTime(2024, 5, 17, 12, 0, 0));
        // Uses the controller that boot brought, if there is one, and otherwise creates it.
        rooms = GameObject::Find("RoomController") ? GameObject::Find("RoomController")->GetComponent<RoomController>()
                                                  : nullptr;
        if (!rooms) rooms = GameObject::Create("RoomController")->AddComponent<RoomController>();
        header = UIController::instance()->headerCurrencies.get();
        // The currencies are looked up by name and used unchecked, in shown() for one, so any that
        // the header lacks is created as an empty object.
        for (const char* name : {"ExpCurrency", "CoinsCurrency", "EnergyCurrency", "EventCoinsCurrency",
                                 "GoldenStarsCurrency", "EventEnergyCurrency"})
            if (!header->child(name)) GameObject::Create(name, header);
        app->runFrames(1);
        engine::PublisherSdkStandIn::current().events.clear();
    }
    // Turns the events into "key=value" texts in the order they were sent, leaving out parameters
    // other than the three named here.
    std::vector<std::string> selfEvents() {
        std::vector<std::string> out;
        for (const auto& e : engine::PublisherSdkStandIn::current().events)
            if (e.name == "self_event")
                for (const auto& [k, v] : e.params)
                    if (k == "enter" || k == "person" || k == "time") out.push_back(k + "=" + v);
        return out;
    }
    bool shown(const char* name) { return header->child(name)->activeSelf(); }

    RoomController* rooms = nullptr;
    GameObject* header = nullptr;
};

TEST_F(RoomModeSwitchTest, EnteringTheEventRoomSwitchesTheHeaderAndButtonsAfterAQuarterSecond) {
    // The switch happens 0.25 s after the call: at 0.2 s nothing has changed and nothing is sent,
    // and at 0.3 s the header, the buttons and the events have all followed.
    rooms->changeBtn(true);
    app->advance(0.2);
    EXPECT_TRUE(shown("CoinsCurrency")) << "not yet";
    EXPECT_TRUE(selfEvents().empty());
    app->advance(0.1);
    for (const char* name : {"ExpCurrency", "CoinsCurrency", "EnergyCurrency"}) EXPECT_FALSE(shown(name)) << name;
    for (const char* name : {"EventCoinsCurrency", "GoldenStarsCurrency", "EventEnergyCurrency"})
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_FALSE(room()._ADPlayButton->gameObject()->activeSelf());
    EXPECT_FALSE(room()._playButton->gameObject()->child("Icon")->activeSelf());
    EXPECT_TRUE(room()._playButton->gameObject()->child("Icon2")->activeSelf());
    EXPECT_EQ(selfEvents(), (std::vector<std::string>{"enter=1", "person=1"}));
    EXPECT_EQ(app->prefs().GetInt("EventEnterFirst", 0), 1);

    rooms->changeBtn(false);
    app->advance(0.3);
    EXPECT_TRUE(shown("CoinsCurrency"));
    EXPECT_FALSE(shown("EventCoinsCurrency"));
    EXPECT_TRUE(room()._ADPlayButton->gameObject()->activeSelf());
    EXPECT_TRUE(room()._playButton->gameObject()->child("Icon")->activeSelf());
    EXPECT_FALSE(room()._playButton->gameObject()->child("Icon2")->activeSelf());

    // Drops what the first visit sent. EventEnterFirst is stored by now, so the second visit sends
    // "enter" without "person".
    engine::PublisherSdkStandIn::current().events.clear();
    rooms->changeBtn(true);
    app->advance(0.3);
    EXPECT_EQ(selfEvents(), (std::vector<std::string>{"enter=1"})) << "the first visit ever is told once";
}

TEST_F(RoomModeSwitchTest, LeavingTheEventRoomTellsHowLongTheVisitLasted) {
    struct Case {
        int seconds;
        const char* bucket;
    };
    // The buckets change exactly at their limits, and the limit belongs to the longer one: 299
    // seconds give "5" and 300 give "10". From 3600 seconds on the answer is "61", however long
    // the visit.
    const Case cases[] = {{10, "5"},    {299, "5"},   {300, "10"},  {599, "10"},   {600, "20"},
                          {1200, "30"}, {1800, "60"}, {3599, "60"}, {3600, "61"}, {20000, "61"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        rooms->changeBtn(true);
        // The switch comes at 0.25 s, so 0.05 s of the visit have passed here. The jump adds the
        // case's length less 0.25 s, and leaving takes another 0.25 s: for 300 that is 0.05 +
        // 299.75 + 0.25 = 300.05 seconds, just over the limit.
        app->advance(0.3);
        // the visit runs from the switch; the clock then jumps by the visit's length
        engine::Clocks::SetUtcNow(engine::Clocks::UtcNow().AddSeconds(c.seconds - 0.25));
        // Drops the events of entering, so the duration is all that can remain.
        engine::PublisherSdkStandIn::current().events.clear();
        rooms->changeBtn(false);
        app->advance(0.26);
        EXPECT_EQ(selfEvents(), (std::vector<std::string>{std::string("time=") + c.bucket}));
    }
    engine::PublisherSdkStandIn::current().events.clear();
    // The last visit has already been closed, so leaving once more has no start time to measure
    // from.
    rooms->changeBtn(false);
    app->advance(0.3);
    EXPECT_TRUE(selfEvents().empty()) << "a regular room without a timed visit sends nothing";
}

}  // namespace
