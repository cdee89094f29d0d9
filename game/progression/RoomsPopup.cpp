/*
 * Fills a two-room page from the room list, the furthest unlocked room and the task list. Opening
 * the popup picks the page, the arrow handlers move it by one, and both paths redraw through
 * updateView, which paints the left place and then the right. Nothing is cached but the page
 * number, so a redraw picks up the current progress. A click turns the side back into a room id
 * from that same number.
 */
#include "game/progression/RoomsPopup.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "game/core/L.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/ui/UIController.h"

namespace {
Room* roomOfId(int id) {
    for (Room* room : RoomController::rooms())
        if (room && room->id == id) return room;
    return nullptr;
}
void show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void RoomsPopup::OnEnable() {
    const Room* last = Room::lastOpenedRoom();
    // Integer division pairs the ids: rooms 1 and 2 give page 1, rooms 3 and 4 give page 2. With
    // no unlocked room the popup starts at room 1.
    page = ((last ? last->id : 1) + 1) / 2;
    updateView();
}

void RoomsPopup::updateView() {
    updateRoom(roomOfId(2 * page - 1));
    Room* right = roomOfId(2 * page);
    if (right)
        updateRoom(right);
    else
        updateRoom(nullptr);
    show(backButton, page > 1);
    // Compares the right id with the room count, which assumes ids run from 1 without gaps. With 5
    // rooms, page 2 still has a next page (4 < 5) and page 3 has none (6 > 5).
    show(nextButton, 2 * page < static_cast<int>(RoomController::rooms().size()));
}

void RoomsPopup::updateRoom(Room* room) {
    if (!room) {
        show(room2Complete, false);
        show(room2Active, false);
        show(room2Locked, true);
        if (room2Button) room2Button->interactable = false;
        if (title2Text) title2Text->text = L::s("Locked");
        // an empty place shows no room's picture
        for (const auto& image : {room2Image, room22Image})
            if (image) image->gameObject()->SetActive(false);
        // no room, no tasks: an empty bar rather than the last page's
        if (slider2) {
            slider2->setMaxValue(1);
            slider2->setValue(0);
        }
        return;
    }
    const bool left = room->id % 2 == 1;
    const Room* last = Room::lastOpenedRoom();
    // The three states follow from comparing ids with the furthest unlocked room, so exactly one
    // marker is on: with l = 4, room 3 is complete, 4 active and 5 locked.
    const int l = last ? last->id : 1;
    for (const auto& image :
         left ? std::vector{room1Image, room11Image} : std::vector{room2Image, room22Image})
        if (image) {
            image->sprite = room->image;
            image->gameObject()->SetActive(true);
        }
    const bool locked = room->id > l;
    show(left ? room1Complete : room2Complete, room->id < l);
    show(left ? room1Active : room2Active, room->id == l);
    show(left ? room1Locked : room2Locked, locked);
    if (const auto& button = left ? room1Button : room2Button) button->interactable = !locked;
    if (const auto& title = left ? title1Text : title2Text) title->text = L::s(room->title);

    int tasks = 0, done = 0;
    for (Task* task : TasksController::tasks())
        if (task && task->room && task->room->id == room->id) {
            ++tasks;
            if (task->completed()) ++done;
        }
    if (engine::Slider* slider = (left ? slider1 : slider2).get()) {
        slider->setMaxValue(static_cast<float>(tasks));
        slider->setValue(static_cast<float>(done));
    }
    if (left) {
        engine::Log::Info("slider1.maxValue: " + std::to_string(tasks));
        engine::Log::Info("slider1.value: " + std::to_string(done));
    }
}

void RoomsPopup::nextRoom() {
    ++page;
    updateView();
}

void RoomsPopup::prevRoom() {
    --page;
    updateView();
}

void RoomsPopup::roomClick(int number) {
    // On page 3, number 1 gives room 5 and number 2 gives room 6. Locked rooms are held back by
    // updateRoom, which makes their button not interactable, not by a check here.
    Room* room = roomOfId(number + 2 * page - 2);
    if (!room) return;
    if (room == Room::currentOpenedRoom()) {
        UIController::hidePopup("RoomsPopup");
        return;
    }
    // Stored before openRoom runs, because the -1 passed there names no room.
    Room::currentOpenedRoom(room);
    if (RoomController* rooms = RoomController::instance()) rooms->openRoom(-1);
}
