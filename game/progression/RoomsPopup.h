#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine
class Room;

// The album of rooms, "RoomsPopup": two rooms a page (odd ids on the left, even on the right), each with
// its picture, name, state and task progress; a tap on an unlocked room views it behind the room screen.
class RoomsPopup : public engine::Behaviour {
public:
    // Set in the scene, in this order.
    engine::Ref<engine::Button> room1Button;
    engine::Ref<engine::GameObject> room1Complete, room1Active, room1Locked;
    engine::Ref<engine::Image> room1Image, room11Image;
    engine::Ref<engine::Text> title1Text;
    engine::Ref<engine::Slider> slider1;
    engine::Ref<engine::Button> room2Button;
    engine::Ref<engine::GameObject> room2Complete, room2Active, room2Locked;
    engine::Ref<engine::Image> room2Image, room22Image;
    engine::Ref<engine::Text> title2Text;
    engine::Ref<engine::Slider> slider2;
    engine::Ref<engine::GameObject> backButton, nextButton;

    // The page shown: rooms 2·page − 1 and 2·page.
    int page = 1;

    void OnEnable() override;

    void updateView();
    // One side of the page: odd ids on the left, even on the right; none is the empty right place of the
    // last page.
    void updateRoom(Room* room);
    void nextRoom();
    void prevRoom();
    // 1: the left room, 2: the right one.
    void roomClick(int number);
};
