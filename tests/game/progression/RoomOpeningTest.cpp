#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Animator.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/board/InventoryController.h"
#include "game/core/TimeUtils.h"
#include "game/core/Tools.h"
#include "game/economy/Currency.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/RoomUI.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

using engine::GameObject;
using engine::PublisherSdkStandIn;
using engine::SceneManager;

namespace {

// The helpers are static because they read the game's singletons and not the fixture. SetUp leaves
// room 1 on screen, and the tests take that as their starting point.
class RoomOpeningTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        boot();
        app->advance(1);  // the first room has come up behind the splash
    }

    static RoomController& rooms() { return *RoomController::instance(); }
    // Gives nullptr for an id that no room has. Callers here pass 1 to 3 and use the result
    // unchecked.
    static Room* room(int id) {
        for (Room* r : RoomController::rooms())
            if (r->id == id) return r;
        return nullptr;
    }
    // The user group "UG_ROOM2D" as the analytics controller settles it when it comes up.
    static void setRoom2DGroup(int value) {
        // Destroyed at once and not at the end of a frame, so the old controller is gone before
        // its replacement is created two statements later.
        if (AnalyticsController* old = AnalyticsController::instance()) engine::DestroyImmediate(old->gameObject());
        // The scope lasts until the function returns, so abGroups is filled in while it is still
        // open.
        engine::App::BuildScope scope;
        GameObject::Create("AnalyticsController")->AddComponent<AnalyticsController>()->abGroups = {
            {"UG_ROOM2D", ABGroupState::Finished, false, {value}, {1}}};
    }
    // As the room album does: the room becomes the viewed one, then opens.
    static void open(int id) {
        // openRoom(-1) names no room itself, so the viewed room has to be set before the call.
        Room::currentOpenedRoom(room(id));
        rooms().openRoom(-1);
    }
    // The room scenes loaded now, by build index.
    static std::vector<int> loadedRooms() {
        std::vector<int> out;
        for (int i = 0; i < SceneManager::sceneCount(); ++i) {
            const int index = SceneManager::GetSceneAt(i)->buildIndex();
            // Other scenes, such as the main one, are left out. Tests compare the whole vector, so
            // an old room scene that stayed loaded fails them just as a missing new one does.
            if ((index >= 1 && index <= 3) || index == RoomController::kRoom2DBuildIndex) out.push_back(index);
        }
        return out;
    }
    static engine::Image& splash() { return *UIController::instance()->splash; }
    static GameObject* popup(const std::string& name) { return UIController::popups().find(name)->gameObject(); }
    static int sent(const std::string& name) {
        const auto& events = PublisherSdkStandIn::current().events;
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](auto& e) { return e.name == name; }));
    }
    // Searches from the end, so the newest event of that name is found. The pointer leads into the
    // live event list: read it before the game sends more. It is null if there was no such event,
    // so callers check sent() first.
    static const PublisherSdkStandIn::StatEvent* last(const std::string& name) {
        const auto& events = PublisherSdkStandIn::current().events;
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    // The room camera's expected view, read from the shown scene's two reference cameras.
    static void expectCameraFromReferences(int buildIndex) {
        engine::Scene* scene = SceneManager::GetSceneByBuildIndex(buildIndex);
        // A failed ASSERT leaves this helper but not the test that called it, so the test's later
        // checks still run.
        ASSERT_NE(scene, nullptr);
        GameObject* refs = nullptr;
        for (GameObject* root : scene->GetRootGameObjects())
            if (root->name() == "Room") refs = root->child("CameraRoomTr");
        ASSERT_NE(refs, nullptr);
        EXPECT_FALSE(refs->activeSelf());
        auto* phone = refs->child(0)->GetComponent<engine::Camera>();
        auto* tablet = refs->child(1)->GetComponent<engine::Camera>();
        const engine::Camera& camera = *rooms().cameraRoom;
        // The expected values go through the same phone or tablet choice as the game's own
        // numbers, so the check holds for whatever screen size the fixture runs with.
        const float z = Tools::getNumberDependingOnScreenSize(phone->transform().position().z,
                                                              tablet->transform().position().z);
        const float fov = Tools::getNumberDependingOnScreenSize(phone->fieldOfView, tablet->fieldOfView);
        const float tilt = Tools::getNumberDependingOnScreenSize(phone->eulerAngles.x, tablet->eulerAngles.x);
        EXPECT_NEAR(camera.transform().position().z, z, 1e-3);
        EXPECT_NEAR(camera.fieldOfView, fov, 1e-4);
        EXPECT_NEAR(camera.eulerAngles.x, tilt, 1e-4);
        EXPECT_NEAR(rooms().cameraFieldOfView, fov, 1e-4);
        EXPECT_NEAR(rooms().cameraRotation.x, tilt, 1e-4);
        EXPECT_NE(phone->fieldOfView, tablet->fieldOfView) << "the two references differ, so the pick shows";
    }
};

// Measured from the request for room 2: at 0.15 s scene 1 is still the one loaded, at 0.35 s scene
// 2 has taken its place, and at 0.85 s the splash is gone. The swap has to happen while the splash
// covers it.
TEST_F(RoomOpeningTest, TheFirstRoomComesUpBesideTheMainSceneAndTheNextReplacesIt) {
    EXPECT_EQ(loadedRooms(), std::vector<int>{1});
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "0_Main") << "loaded additively";
    EXPECT_EQ(rooms().lastLoadedScene(), 1);
    ASSERT_NE(rooms().roomTr(), nullptr);
    EXPECT_EQ(rooms().roomTr()->scene()->buildIndex(), 1);
    EXPECT_FALSE(splash().gameObject()->activeSelf());
    EXPECT_EQ(sent("app_home_show"), 1);
    expectCameraFromReferences(1);

    Room::currentOpenedRoom(room(2));
    rooms().openRoom(-1);
    EXPECT_TRUE(splash().gameObject()->activeSelf()) << "the splash fades in at once";
    app->advance(0.15);
    EXPECT_GT(splash().color.a, 0.3f);
    EXPECT_EQ(loadedRooms(), std::vector<int>{1}) << "nothing changes before the splash covers it";
    app->advance(0.2);
    EXPECT_EQ(loadedRooms(), std::vector<int>{2}) << "the previous room scene is unloaded";
    EXPECT_EQ(rooms().roomTr()->scene()->buildIndex(), 2);
    app->advance(0.5);
    EXPECT_FALSE(splash().gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(splash().color.a, 0);
    EXPECT_TRUE(UIController::screens().find("RoomUI")->gameObject()->activeSelf());
    expectCameraFromReferences(2);
    EXPECT_EQ(sent("app_home_show"), 1) << "only for the first room of the run";
    // The entry is looked up at error level, so seeing it in the log of a passing run is expected.
    EXPECT_TRUE(engine::Log::Contains("OpenRoom", engine::LogLevel::Error));
}

TEST_F(RoomOpeningTest, OpeningsInARowEndWithTheLastOneShownAndOneRoomSceneLoaded) {
    // A gap of 0.22 s falls inside the change, between the 0.15 s at which the old scene is still
    // loaded and the 0.35 s at which the new one is. For {3, 1}, room 3 is asked for at 0 s and
    // room 1 at 0.22 s, and room 1 alone must be loaded in the end.
    struct Case {
        const char* what;
        std::vector<int> requests;  // rooms, asked one after the other
        float gap;                  // seconds between two requests
    } cases[] = {
        {"two at once", {2, 3}, 0},
        {"the second while the first loads", {2, 3}, 0.22f},
        {"back to the shown room while another loads", {3, 1}, 0.22f},
        {"the shown room again", {1}, 0},
        {"the shown room twice, the second after its scene was kept", {1, 1}, 0.3f},
        {"three in a row", {2, 3, 2}, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // From room 1 shown.
        open(1);
        app->advance(1.5);
        ASSERT_EQ(loadedRooms(), std::vector<int>{1});
        for (std::size_t i = 0; i < c.requests.size(); ++i) {
            if (i > 0) app->advance(c.gap);
            open(c.requests[i]);
        }
        app->advance(1.5);
        // Rooms 1 to 3 have the same number as id and as scene build index, so one value serves
        // for all three comparisons.
        EXPECT_EQ(loadedRooms(), std::vector<int>{c.requests.back()});
        EXPECT_EQ(rooms().lastLoadedScene(), c.requests.back());
        ASSERT_NE(rooms().roomTr(), nullptr);
        EXPECT_EQ(rooms().roomTr()->scene()->buildIndex(), c.requests.back());
        EXPECT_TRUE(rooms().roomTr()->activeInHierarchy());
        EXPECT_FALSE(RoomController::opening());
        EXPECT_FALSE(splash().gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(splash().color.a, 0);
    }
}

TEST_F(RoomOpeningTest, TheSecondUserGroupSeesRoomOneIn2DWithoutAFlyThrough) {
    setRoom2DGroup(2);
    ASSERT_EQ(AnalyticsController::getGroup("UG_ROOM2D"), 2);
    // Room 1 came up during boot, before the group was set. Going to room 2 and back makes it load
    // again under group 2, now from the 2D scene's build index and not from 1.
    open(2);
    app->advance(1);
    open(1);
    app->advance(1);
    EXPECT_EQ(loadedRooms(), std::vector<int>{RoomController::kRoom2DBuildIndex});
    expectCameraFromReferences(RoomController::kRoom2DBuildIndex);

    // Room 1 finished: the 2D room has no fly-through; any other room has.
    for (int group : {2, 0}) {
        SCOPED_TRACE(group);
        setRoom2DGroup(group);
        // openRoom(Room*) moves the viewed room on to room 2 at once, so room 1 has to be set
        // again on the second pass. "Camera1" is played for both groups; what differs is whether
        // the animator is enabled.
        Room::currentOpenedRoom(room(1));
        rooms().openRoom(room(2));
        engine::Animator& animator = *rooms().cameraRoomAnimator;
        EXPECT_EQ(animator.lastPlayed(), "Camera1");
        EXPECT_EQ(animator.enabled(), group != 2);
        EXPECT_EQ(Room::currentOpenedRoom(), room(2));
        app->advance(1);
    }
}

TEST_F(RoomOpeningTest, TheRoomCompleteSequenceShowsThePopupAndContinueOpensTheNewRoom) {
    // Registration is put 3 * 86400 + 100 = 259300 seconds back, which is three whole days and
    // gives the "3" expected in the event below. The extra 100 seconds keep the count clear of the
    // day boundary.
    app->prefs().SetString("RegisterTime", std::to_string(TimeUtils::GetTimeStamp() - 3 * 86400 - 100));
    Room::currentOpenedRoom(room(1));
    const int selfRooms = sent("self_room");
    rooms().openRoom(room(2));
    ASSERT_EQ(sent("self_room"), selfRooms + 1);
    EXPECT_EQ(last("self_room")->params, (std::map<std::string, std::string>{{"room1", "3"}}));
    EXPECT_EQ(app->prefs().GetInt("openRoom", -1), 2);
    EXPECT_EQ(Room::currentOpenedRoom(), room(2));
    EXPECT_EQ(rooms().cameraRoomAnimator->lastPlayed(), "Camera1");
    EXPECT_TRUE(rooms().cameraRoomAnimator->enabled());

    GameObject* completePopup = popup("RoomCompletePopup");
    GameObject* continueButton = completePopup->child("Tween/ContinueButton");
    ASSERT_NE(continueButton, nullptr);
    EXPECT_FLOAT_EQ(continueButton->transform().localScale.x, 0);
    app->advance(0.5);
    EXPECT_FALSE(completePopup->activeSelf()) << "the coins panel is still on its way";
    app->advance(0.2);
    EXPECT_TRUE(completePopup->activeSelf());
    // The coin counter may be absent, and then its position is not checked. Its parent stands at
    // 500 while the popup is up and is back at 0 after continuing.
    if (GameObject* coins = Currency::counter(ItemType::Coin)) {
        EXPECT_FLOAT_EQ(coins->parent()->transform().anchoredPosition.y, 500);
    }
    // This makes 5.7 s since openRoom(), with the popup up for about 5 s. The next step reaches
    // 8.2 s, when the button has its full size.
    app->advance(5);
    EXPECT_FLOAT_EQ(continueButton->transform().localScale.x, 0) << "it grows in only after seven seconds";
    app->advance(2.5);
    EXPECT_NEAR(continueButton->transform().localScale.x, 1, 1e-4);
    EXPECT_EQ(loadedRooms(), std::vector<int>{1}) << "the new room waits for the player";

    // The same room again sends nothing more.
    rooms().openRoom(room(2));
    EXPECT_EQ(sent("self_room"), selfRooms + 1);
    app->advance(8);

    ASSERT_TRUE(testing_support::tapObject(*app, continueButton));
    app->advance(1);
    // "RoomComplete" goes to the analytics sink and not to the publisher SDK, so sent() and last()
    // would not find it.
    const auto& analytics = engine::AnalyticsSinkStandIn::current().events;
    auto complete = std::find_if(analytics.rbegin(), analytics.rend(), [](auto& e) { return e.name == "RoomComplete"; });
    ASSERT_NE(complete, analytics.rend());
    // The id is that of the room being opened, not of the one just finished.
    EXPECT_EQ(complete->param("RoomId")->toText(), "2");
    EXPECT_EQ(loadedRooms(), std::vector<int>{2});
    EXPECT_FALSE(completePopup->activeSelf());
    if (GameObject* coins = Currency::counter(ItemType::Coin)) {
        EXPECT_FLOAT_EQ(coins->parent()->transform().anchoredPosition.y, 0);
    }
}

// Every way out of the room-complete popup goes on as its continue button does: the next room opens and
// the room screen's buttons come back, once, however often the player taps. Until the button has grown
// in, the popup says that the next room is coming.
TEST_F(RoomOpeningTest, EveryWayOutOfTheRoomCompletePopupOpensTheNewRoom) {
    struct Case {
        const char* what;
        double waitSeconds;  // after the popup shows
        const char* tapped;  // under the popup's panel
        int taps;
    } cases[] = {
        {"its X while the continue button is still to come", 1, "Header/CloseButton", 1},
        {"its X tapped twice", 1, "Header/CloseButton", 2},
        {"its X once the continue button is there", 8, "Header/CloseButton", 1},
        {"the continue button", 8, "ContinueButton", 1},
    };
    GameObject* completePopup = popup("RoomCompletePopup");
    GameObject* waiting = completePopup->child("Tween/WaitingText");
    ASSERT_NE(waiting, nullptr);
    // The button can be active and still have slid off the screen, so its lower edge must be at or
    // above 0 as well.
    auto playShown = [] {
        const engine::Rect play = RoomUI::instance()->_playButton->transform().worldRect();
        return play.yMin() >= 0 && RoomUI::instance()->_playButton->gameObject()->activeInHierarchy();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(1);
        app->advance(1.5);
        ASSERT_EQ(loadedRooms(), std::vector<int>{1});
        // The sink keeps events from the earlier cases, so each case compares with its own
        // starting count.
        const int completes = static_cast<int>(std::count_if(
            engine::AnalyticsSinkStandIn::current().events.begin(), engine::AnalyticsSinkStandIn::current().events.end(),
            [](auto& e) { return e.name == "RoomComplete"; }));
        rooms().openRoom(room(2));
        app->advance(0.7);
        ASSERT_TRUE(completePopup->activeSelf());
        app->advance(c.waitSeconds);
        EXPECT_FALSE(playShown()) << "the room screen's buttons are away";
        // Read from the button itself and not from the case table. The waiting text and the grown
        // button must exclude each other.
        const bool buttonThere = completePopup->child("Tween/ContinueButton")->transform().localScale.x > 0.99f;
        EXPECT_EQ(waiting->activeInHierarchy(), !buttonThere);
        if (!buttonThere) {
            EXPECT_NE(waiting->GetComponent<engine::Text>()->text.find("next room"), std::string::npos);
        }

        for (int i = 0; i < c.taps; ++i) {
            // Both taps of the double-tap case must land, with no advance() between them, and the
            // count below still goes up by one.
            ASSERT_TRUE(testing_support::tapObject(*app, completePopup->child(std::string("Tween/") + c.tapped)));
        }
        app->advance(1.5);
        EXPECT_FALSE(completePopup->activeSelf());
        EXPECT_EQ(loadedRooms(), std::vector<int>{2});
        EXPECT_TRUE(playShown()) << "the room screen's buttons are back";
        const int after = static_cast<int>(std::count_if(
            engine::AnalyticsSinkStandIn::current().events.begin(), engine::AnalyticsSinkStandIn::current().events.end(),
            [](auto& e) { return e.name == "RoomComplete"; }));
        EXPECT_EQ(after, completes + 1) << "the room opens once";
    }
}

TEST_F(RoomOpeningTest, RoomCompleteCheatFinishesTheRoomBeingDecorated) {
    // The cheat works on the tasks, so a controller is added if boot did not bring one, and a
    // frame runs before it is used.
    if (!TasksController::instance()) GameObject::Create("TasksController")->AddComponent<TasksController>();
    app->runFrames(1);
    ASSERT_EQ(Room::lastOpenedRoom(), room(1));
    rooms().roomCompleteCheat();
    for (Task* task : TasksController::tasks()) {
        if (task->room != room(1)) continue;
        // The default of -1 tells a key that was not written from a stored 0. A finished task has
        // variant 0 and is no longer active.
        EXPECT_EQ(app->prefs().GetInt("TASK_" + task->id + "_VARIANT", -1), 0) << task->id;
        EXPECT_EQ(app->prefs().GetInt("TASK_" + task->id + "_ACTIVE", -1), 0) << task->id;
    }
    EXPECT_EQ(Room::lastOpenedRoom(), room(2));
    EXPECT_EQ(app->prefs().GetInt("LAST_OPENED_ROOM_ID", -1), 2);
    EXPECT_EQ(Room::currentOpenedRoom(), room(2));
    EXPECT_EQ(app->prefs().GetInt("openRoom", -1), 2);
    app->advance(1);
    EXPECT_TRUE(popup("RoomCompletePopup")->activeSelf());
    // Called directly, so the test need not wait the seven seconds until the button can be tapped.
    rooms().openRoomClick();
    app->advance(1);
    EXPECT_EQ(loadedRooms(), std::vector<int>{2});
}

TEST_F(RoomOpeningTest, TheFurthestRoomIsReportedOnceAcrossRuns) {
    // A fresh install: the first read gave room 1 and reported it.
    ASSERT_EQ(Room::lastOpenedRoom(), room(1));
    ASSERT_EQ(sent("self_person"), 1);
    EXPECT_EQ(last("self_person")->params, (std::map<std::string, std::string>{{"self_person", "room1"}}));
    EXPECT_EQ(app->prefs().GetInt("CachedLastRoomId", 0), 1);
    EXPECT_EQ(Room::nextRoom(), room(2));

    // The new run starts with an empty event list, so the 0 below means that room 1 was not
    // reported again.
    restart();
    ASSERT_EQ(Room::lastOpenedRoom()->id, 1);
    EXPECT_EQ(sent("self_person"), 0) << "nothing new to report";

    Room::lastOpenedRoom(room(3));
    EXPECT_EQ(sent("self_person"), 1);
    EXPECT_EQ(last("self_person")->params.at("self_person"), "room3");
    EXPECT_EQ(Room::nextRoom(), nullptr) << "after the last room";
    // The furthest room and the furthest reported room are kept apart: going from 3 back to 2 is
    // stored, and the restart brings back 2, but neither step sends an event.
    Room::lastOpenedRoom(room(2));  // never reported backwards
    EXPECT_EQ(sent("self_person"), 1);
    restart();
    EXPECT_EQ(Room::lastOpenedRoom()->id, 2);
    EXPECT_EQ(sent("self_person"), 0);
}

TEST_F(RoomOpeningTest, InventorySlotsHaveOneCachedCountForBothReaders) {
    EXPECT_EQ(RoomController::slotsCount(), 5);
    InventoryController::addSlots(2);
    EXPECT_EQ(RoomController::slotsCount(), 7);
    EXPECT_EQ(RoomController::newSlotPrice(), 70);
    // Written through one class and read through the other, first from the cache and, after the
    // restart, from the saved value.
    RoomController::slotsCount(9);
    EXPECT_EQ(InventoryController::slotsCount(), 9);
    EXPECT_EQ(app->prefs().GetInt("INVENTORY_SLOTS_COUNT", -1), 9);
    restart();
    EXPECT_EQ(InventoryController::slotsCount(), 9);
    EXPECT_EQ(RoomController::slotsCount(), 9);
}

}  // namespace
