/*
 * Opens the rooms popup in the booted game by simulated taps and checks which rooms its pages show
 * and what tapping a room does. The set-up extends the game to five rooms and puts the progress at
 * room 3, so finished, active and locked rooms all appear. The tests then read the popup's widgets
 * directly after each tap, once some time has been advanced for the result to show.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/RoomUI.h"
#include "game/progression/RoomsPopup.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

using engine::GameObject;

namespace {

// The shipped three rooms and two more without scenes, with room 3 the furthest unlocked: rooms 1 and 2
// are done.
class RoomsPopupTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        boot();
        app->advance(2);
        for (int id : {4, 5}) {
            // A deque keeps its elements in place when it grows, so the pointer put on the room
            // list for room 4 stays valid when room 5 is added.
            Room& room = extra.emplace_back();
            room.id = id;
            room.title = "room_" + std::to_string(id) + "_title";
            RoomController::rooms().push_back(&room);
        }
        for (Task* t : TasksController::tasks())
            if (t->room && t->room->id < 3) {
                t->active(false);
                t->variant(0);
            }
        // The task states and the furthest room are set before updateActiveTasks, which has to
        // work from both.
        Room::lastOpenedRoom(roomOf(3));
        TasksController::updateActiveTasks();
    }
    static Room* roomOf(int id) {
        for (Room* r : RoomController::rooms())
            if (r->id == id) return r;
        return nullptr;
    }
    static Popup* popup() { return UIController::popups().find("RoomsPopup"); }
    static RoomsPopup& view() { return *popup()->GetComponent<RoomsPopup>(); }
    static bool shown(const engine::Ref<GameObject>& go) { return go->activeSelf(); }
    void openIt() {
        // ASSERT_TRUE returns from the function it stands in, so the helpers that use it must
        // return void.
        ASSERT_TRUE(
            testing_support::tapObject(*app, RoomUI::instance()->_bottomButtons->child("RoomsButton")));
        app->advance(1);
        ASSERT_TRUE(popup()->gameObject()->activeSelf());
    }
    void tap(const engine::Ref<GameObject>& go) {
        ASSERT_TRUE(testing_support::tapObject(*app, go.get()));
        app->advance(1);
    }
    static int tasksOf(int room) {
        int n = 0;
        for (Task* t : TasksController::tasks()) n += t->room && t->room->id == room ? 1 : 0;
        return n;
    }

    std::deque<Room> extra;
};

TEST_F(RoomsPopupTest, ItOpensOnThePageOfTheFurthestRoomAndPagesThroughTheRest) {
    openIt();
    RoomsPopup& v = view();
    // Each page holds two rooms: page 1 has rooms 1 and 2, page 2 has 3 and 4, so room 3 is in the
    // first slot of page 2.
    EXPECT_EQ(v.page, 2);
    EXPECT_EQ(v.title1Text->text, "Bedroom");
    EXPECT_TRUE(shown(v.room1Active));
    EXPECT_FALSE(shown(v.room1Complete));
    EXPECT_TRUE(v.room1Button->interactable);
    EXPECT_EQ(v.slider1->maxValue(), static_cast<float>(tasksOf(3)));
    EXPECT_EQ(v.slider1->value(), 0);
    EXPECT_TRUE(shown(v.room2Locked));
    EXPECT_FALSE(v.room2Button->interactable);
    EXPECT_TRUE(shown(v.backButton));
    EXPECT_TRUE(shown(v.nextButton)) << "4 of 5 rooms shown so far";

    tap(v.nextButton);
    EXPECT_EQ(v.page, 3);
    EXPECT_TRUE(shown(v.room1Locked)) << "room 5";
    // With five rooms the second slot of page 3 has no room, and it is drawn as locked.
    EXPECT_TRUE(shown(v.room2Locked));
    EXPECT_FALSE(shown(v.room2Active));
    EXPECT_FALSE(shown(v.room2Complete));
    EXPECT_EQ(v.title2Text->text, "Locked");
    EXPECT_FALSE(v.room2Button->interactable);
    EXPECT_FALSE(shown(v.nextButton));

    tap(v.backButton);
    tap(v.backButton);
    EXPECT_EQ(v.page, 1);
    EXPECT_FALSE(shown(v.backButton));
    for (auto* side : {&v.slider1, &v.slider2}) {
        // A maximum above 0 is required first, because an empty bar of 0 out of 0 would also count
        // as full.
        EXPECT_GT((*side)->maxValue(), 0);
        EXPECT_EQ((*side)->value(), (*side)->maxValue()) << "a finished room's bar is full";
    }
    EXPECT_TRUE(shown(v.room1Complete));
    EXPECT_TRUE(shown(v.room2Complete));
    EXPECT_EQ(v.title1Text->text, "Living room");
}

TEST_F(RoomsPopupTest, AnotherRoomIsViewedBehindItAndTheViewedOneClosesIt) {
    // Room 3 becomes the viewed room, so the first tap on room 2 is a switch and the second one
    // hits the room already in view.
    Room::currentOpenedRoom(roomOf(3));
    RoomController::instance()->openRoom(-1);
    app->advance(2);
    openIt();
    tap(view().backButton);
    tap(view().room2Button->gameObject());
    EXPECT_EQ(Room::currentOpenedRoom(), roomOf(2));
    app->advance(1);
    // The scene build index is the room id here: scene 2 is loaded and scene 3 is gone.
    EXPECT_NE(engine::SceneManager::GetSceneByBuildIndex(2), nullptr);
    EXPECT_EQ(engine::SceneManager::GetSceneByBuildIndex(3), nullptr);
    EXPECT_TRUE(popup()->gameObject()->activeSelf()) << "it stays open over the room it switched to";

    tap(view().room2Button->gameObject());
    EXPECT_FALSE(popup()->gameObject()->activeSelf());
    EXPECT_EQ(Room::currentOpenedRoom(), roomOf(2));
}

}  // namespace
