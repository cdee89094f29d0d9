/*
 * Builds the content of the VIP popup and the button that opens it. The layout goes under the
 * panel, while a VipPopup component on the popup's root receives the price text, the pay button
 * and the mark that can take the button's place. The entry button reaches the popup by its name.
 * The benefits are plain text, so a change to the amounts in the game has to be repeated in these
 * captions.
 */
#include <string>

#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "game/economy/CheatButton.h"
#include "game/offers/VipController.h"
#include "game/offers/VipPopup.h"
#include "game/scenes/PopupContents.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

using engine::Color;
using engine::GameObject;
using scene_parts::button;
using scene_parts::field;
using scene_parts::kInk;
using scene_parts::kWhite;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::picture;
using scene_parts::placed;
using scene_parts::stretched;

namespace {
constexpr Color kBuy{0.90f, 0.45f, 0.15f};
constexpr Color kVip{0.62f, 0.40f, 0.85f};
}  // namespace

void buildVipPopupContent(Popup* popup, GameObject* panel) {
    auto* view = popup->gameObject()->AddComponent<VipPopup>();
    picture(placed("Picture", panel, {0.5f, 1}, {0, -255}, {200, 200}), "vip");
    label(placed("Headline", panel, {0.5f, 1}, {0, -405}, {820, 60}), "VIP for good", 46, kInk);
    struct Line {
        const char* icon;
        const char* text;
    };
    const Line lines[] = {
        {"energy", "Energy cap 200 instead of 100"},
        {"energy", "Energy filled up to 200 at once"},
        {"vip_slot", "5 more inventory slots"},
        {"coin", "Coins and gems from the board x2"},
        {"golden_star", "The golden pass's VIP rewards"},
    };
    // Row centres go down by 75: -490, -565, -640, -715 and -790. At a height of 64 this leaves
    // gaps of 11, and the last row ends at -822, above the store text, which starts at -850.
    float y = -490;
    for (const Line& line : lines) {
        auto* row = placed("Line", panel, {0.5f, 1}, {0, y}, {820, 64});
        picture(placed("Icon", row, {0, 0.5f}, {32, 0}, {56, 56}), line.icon);
        // The offset is to the text's centre, and 368 is half its width: the text runs from 84 to
        // 820, the row's right edge.
        label(placed("Text", row, {0, 0.5f}, {84 + 368, 0}, {736, 64}), line.text, 36, kInk,
              engine::TextAnchor::MiddleLeft);
        y -= 75;
    }
    // the store's terms, one text per platform: the controller shows this platform's
    auto* android = placed("AndroidText", panel, {0.5f, 1}, {0, -875}, {820, 50});
    label(android, "Paid once through the store, never runs out", 30, kInk);
    auto* ios = placed("IOSText", panel, {0.5f, 1}, {0, -875}, {820, 50});
    label(ios, "Paid once with your store account, never runs out", 30, kInk);
    ios->SetActive(false);

    auto* pay = button("PayButton", panel, {0.5f, 0}, {0, 110}, {420, 130}, kBuy, "", 52);
    view->priceText = field(stretched("Price", pay->gameObject()), "", 52, kWhite);
    pay->gameObject()->AddComponent<CheatButton>()->productID = std::string(VipController::kProductId);
    view->payButton = pay->gameObject();
    // It has the same place and size as the pay button, so only one of the two should be active at
    // a time.
    auto* mark = placed("VipMark", panel, {0.5f, 0}, {0, 110}, {420, 130});
    paint(mark, kVip, false);
    label(stretched("Text", mark), "You are VIP", 46, kWhite);
    mark->SetActive(false);
    view->vipMark = mark;
}

void buildVipEntry(GameObject* parent, engine::Vector2 offset, engine::Vector2 size) {
    auto* go = button("VipButton", parent, {0.5f, 0}, offset, size, kVip, "VIP: energy cap 200", 40);
    go->onClick.Bind(go, [](engine::Button&) { UIController::showPopup("VipPopup"); });
    picture(placed("Icon", go->gameObject(), {0, 0.5f}, {60, 0}, {70, 70}), "vip");
    // Shifts the caption to the right of centre to make room for the icon, which spans 25 to 95
    // from the left edge.
    go->gameObject()->child("Text")->transform().anchoredPosition = {40, 0};
    // The component sits on the parent, so hiding the button does not switch off the object that
    // carries it.
    parent->AddComponent<VipEntry>()->entry = go->gameObject();
}
