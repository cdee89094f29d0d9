#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "game/progression/RoomsPopup.h"
#include "game/scenes/PopupContents.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/Popup.h"

using engine::Color;
using engine::GameObject;
using scene_parts::button;
using scene_parts::kButton;
using scene_parts::kHeader;
using scene_parts::kInk;
using scene_parts::kWhite;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;

namespace {
constexpr Color kCard{1, 1, 1, 0.85f};
constexpr Color kDone{0.30f, 0.70f, 0.35f};
constexpr Color kNow{0.95f, 0.62f, 0.20f};
constexpr Color kLock{0.35f, 0.35f, 0.40f, 0.75f};

struct Card {
    engine::Button* button;
    GameObject *complete, *active, *locked;
    engine::Image *image, *backdrop;  // the picture and its grey copy
    engine::Text* title;
    engine::Slider* slider;
};

// A state mark across the top of the picture.
GameObject* mark(const std::string& name, GameObject* card, Color color, const std::string& key) {
    auto* go = placed(name, card, {0.5f, 1}, {0, -70}, {300, 70});
    paint(go, color, false);
    label(stretched("Text", go), key, 36, kWhite);
    return go;
}

// One room of the page: the whole card is its button; its picture (twice: a grey copy shows on a locked
// room's veil), its name, its state and the bar of its tasks.
Card card(const std::string& name, GameObject* panel, float x) {
    Card c{};
    auto* go = placed(name, panel, {0.5f, 0.5f}, {x, -10}, {420, 1000});
    c.button = go->AddComponent<engine::Button>();
    c.button->targetGraphic = paint(go, kCard);
    c.image = paint(placed("Image", go, {0.5f, 1}, {0, -320}, {360, 360}), kWhite, false);
    c.title = label(placed("TitleText", go, {0.5f, 0.5f}, {0, -60}, {400, 90}), "", 46, kInk);
    auto* bar = placed("Slider", go, {0.5f, 0}, {0, 200}, {340, 44});
    paint(bar, {0.85f, 0.82f, 0.78f}, false);
    auto* fill = stretched("Fill", bar);
    paint(fill, kButton, false);
    c.slider = bar->AddComponent<engine::Slider>();
    c.slider->fillRect = fill;
    c.slider->interactable = false;  // it shows the tasks, it takes no drags
    c.complete = mark("Complete", go, kDone, "Finished");
    c.active = mark("Active", go, kNow, "Decorating");
    // a locked room is veiled, its picture greyed over the veil; its button takes no taps
    auto* locked = stretched("Locked", go);
    paint(locked, kLock, false);
    c.backdrop =
        paint(placed("Image", locked, {0.5f, 1}, {0, -320}, {360, 360}), {0.55f, 0.55f, 0.60f, 0.7f}, false);
    label(placed("Text", locked, {0.5f, 0}, {0, 110}, {400, 70}), "Locked", 44, kWhite);
    c.locked = locked;
    return c;
}
}  // namespace

// The album of rooms: two room cards side by side and the page arrows under them.
void buildRoomsPopupContent(Popup* popup, GameObject* panel) {
    auto* view = popup->gameObject()->AddComponent<RoomsPopup>();
    const Card left = card("Room1", panel, -225);
    const Card right = card("Room2", panel, 225);
    view->room1Button = left.button;
    view->room1Complete = left.complete;
    view->room1Active = left.active;
    view->room1Locked = left.locked;
    view->room1Image = left.image;
    view->room11Image = left.backdrop;
    view->title1Text = left.title;
    view->slider1 = left.slider;
    view->room2Button = right.button;
    view->room2Complete = right.complete;
    view->room2Active = right.active;
    view->room2Locked = right.locked;
    view->room2Image = right.image;
    view->room22Image = right.backdrop;
    view->title2Text = right.title;
    view->slider2 = right.slider;
    left.button->onClick.Bind(view, [](RoomsPopup& v) { v.roomClick(1); });
    right.button->onClick.Bind(view, [](RoomsPopup& v) { v.roomClick(2); });

    auto* back = button("BackButton", panel, {0, 0}, {110, 90}, {140, 110}, kHeader, "<", 60);
    back->onClick.Bind(view, &RoomsPopup::prevRoom);
    view->backButton = back->gameObject();
    auto* next = button("NextButton", panel, {1, 0}, {-110, 90}, {140, 110}, kHeader, ">", 60);
    next->onClick.Bind(view, &RoomsPopup::nextRoom);
    view->nextButton = next->gameObject();
}
