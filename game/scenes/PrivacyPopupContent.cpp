/*
 * Lays out the consent popup on the panel it is given and wires it to a PrivacyController made for
 * it. The controller is handed the popup and the tracking toggle while the panel is built, so both
 * are in place before the agree button can call okClick. The two page links are built apart, by a
 * function that takes its whole placement from the caller.
 */
#include "engine/canvas/Toggle.h"
#include "engine/core/GameObject.h"
#include "game/scenes/PopupContents.h"
#include "game/scenes/SceneParts.h"
#include "game/services/PrivacyController.h"
#include "game/ui/Popup.h"

using engine::Color;
using engine::GameObject;
using scene_parts::button;
using scene_parts::kButton;
using scene_parts::kInk;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;

namespace {
constexpr Color kLink{0.27f, 0.44f, 0.62f};
constexpr Color kBox{1, 1, 1};
constexpr Color kFrame{0.45f, 0.48f, 0.55f};
}  // namespace

// Both buttons share anchor, size and height; at is the midpoint and halfGap the shift to either
// side. The popup below passes 215 with a width of 400, so the buttons sit 430 apart with 30 units
// free between them.
void policyLinks(GameObject* panel, engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size, float halfGap) {
    auto link = [&](const char* name, const char* caption, float x, bool isUser) {
        auto* b = button(name, panel, anchor, {at.x + x, at.y}, size, kLink, caption, 38);
        // The click target lives on the button's own object, so each button carries its own page
        // choice.
        auto* l = b->gameObject()->AddComponent<Link>();
        l->isUser = isUser;
        l->url = isUser ? "user-agreement" : "privacy-policy";
        b->onClick.Bind(l, &Link::click);
    };
    link("PrivacyLink", "Privacy policy", -halfGap, false);
    link("AgreementLink", "User agreement", halfGap, true);
}

// The consent popup: what the game does with the player's data, the two pages to read, the choice on
// ad tracking (off until the player ticks it) and the agree button. Its X leaves it without consent,
// and it asks again at the next start.
void buildPrivacyPopupContent(Popup* popup, GameObject* panel) {
    auto* privacy = GameObject::Create("PrivacyController")->AddComponent<PrivacyController>();
    privacy->popup = popup;

    label(placed("Text", panel, {0.5f, 1}, {0, -420}, {840, 500}),
          "Welcome! Before you play, please read how we look after your data. With your consent the game shows "
          "ads and sends anonymous statistics of how it is played, which help us make it better. The privacy "
          "policy and the user agreement below say it in full.",
          40, kInk, engine::TextAnchor::UpperLeft);

    policyLinks(panel, {0.5f, 0.5f}, {0, -80}, {400, 110}, 215);

    auto* row = placed("Tracking", panel, {0.5f, 0.5f}, {0, -250}, {840, 110});
    auto* box = placed("Toggle", row, {0, 0.5f}, {55, 0}, {90, 90});
    auto* toggle = box->AddComponent<engine::Toggle>();
    toggle->targetGraphic = paint(box, kFrame);
    // 76 inside the 90 frame leaves a border of 7 units on each side.
    paint(placed("Background", box, {0.5f, 0.5f}, {0, 0}, {76, 76}), kBox, false);
    auto* check = placed("Checkmark", box, {0.5f, 0.5f}, {0, 0}, {56, 56});
    toggle->graphic = paint(check, kButton, false);
    // Sets the starting state without raising the toggle's change event, so building the popup
    // does not count as a choice.
    toggle->SetIsOnWithoutNotify(false);
    privacy->idfaToggle = toggle;
    label(placed("Label", row, {0, 0.5f}, {480, 0}, {700, 110}), "Allow personalised ads", 38, kInk,
          engine::TextAnchor::MiddleLeft);

    auto* agree = button("OkButton", panel, {0.5f, 0}, {0, 120}, {520, 150}, kButton, "Agree", 56);
    agree->onClick.Bind(privacy, &PrivacyController::okClick);
}
