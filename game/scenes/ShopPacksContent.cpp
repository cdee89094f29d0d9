#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "game/economy/CheatButton.h"
#include "game/economy/GemIAP.h"
#include "game/economy/ProductAmountView.h"
#include "game/economy/ShopCustomGift.h"
#include "game/scenes/PopupContents.h"
#include "game/scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using scene_parts::field;
using scene_parts::label;
using scene_parts::kButton;
using scene_parts::kInk;
using scene_parts::kWhite;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;

namespace {

constexpr Color kSection{0.93f, 0.88f, 1};
constexpr Color kCell{1, 1, 1};
constexpr Color kBonus{0.90f, 0.25f, 0.30f};
constexpr Color kTag{1, 0.80f, 0.15f};
constexpr int kPacks = 6;

// The gems of one kind of amount: the amount, and for a bonus the amount before it and "+30%".
ProductAmountView* amountView(GameObject* cell, const std::string& name, bool withBonus) {
    auto* go = placed(name, cell, {0.5f, 0.5f}, {0, -10}, {260, 130});
    auto* view = go->AddComponent<ProductAmountView>();
    view->_currentText = field(placed("Current", go, {0.5f, 0.5f}, {0, -20}, {260, 60}), "0", 48, kInk);
    if (withBonus) {
        view->_currentText->color = kBonus;
        view->_originalText =
            field(placed("Original", go, {0.5f, 0.5f}, {0, 30}, {200, 36}), "0", 28, {0.5f, 0.5f, 0.5f});
        auto* badge = placed("Bonus", go, {0.5f, 0.5f}, {90, 132}, {92, 46});  // the cell's top right
        paint(badge, kBonus, false);
        view->_bonusText = field(stretched("Text", badge), "+30%", 28, kWhite);
    }
    go->SetActive(false);
    return view;
}

// One gem pack: the whole cell is its pay button.
GemIAP* gemCell(GameObject* grid, int i) {
    const float x = static_cast<float>((i % 3) - 1) * 296;
    const float y = i < 3 ? 105 : -175;
    auto* cell = placed("Gems_" + std::to_string(i + 1), grid, {0.5f, 0.5f}, {x, y}, {280, 270});
    auto* button = cell->AddComponent<engine::Button>();
    button->targetGraphic = paint(cell, kCell);
    cell->AddComponent<CheatButton>();
    auto* gem = cell->AddComponent<GemIAP>();
    gem->_purchaseButton = button;
    auto* icon = placed("Icon", cell, {0.5f, 0.5f}, {0, 66}, {116, 116});
    paint(icon, kWhite, false)->sprite = "GemPack_" + std::to_string(i + 1);
    gem->_configurations = {{AmountType::Original, amountView(cell, "Original", false)},
                            {AmountType::FirstPurchase, amountView(cell, "FirstPurchase", true)},
                            {AmountType::BlackFriday, amountView(cell, "BlackFriday", true)}};
    auto* price = placed("Price", cell, {0.5f, 0}, {0, 42}, {240, 66});
    paint(price, kButton, false);
    gem->_priceText = field(stretched("Text", price), "", 36, kWhite);
    auto* tag = placed("Tag", cell, {0, 1}, {66, -24}, {124, 40});
    paint(tag, kTag, false);
    gem->_tagText = field(stretched("Text", tag), "", 26, kInk);
    gem->_tagObject = tag;
    return gem;
}

}  // namespace

void buildShopPacks(GameObject* content, const std::string& giftType, float top) {
    auto* gems = placed("GemsContent", content, {0.5f, 1}, {0, top - 310}, {900, 620});
    paint(gems, kSection, false);
    label(placed("Title", gems, {0.5f, 1}, {0, -36}, {860, 60}), "Gems", 40, kInk);
    auto* panel = gems->AddComponent<GemsPanel>();
    for (int i = 0; i < kPacks; ++i) panel->_views.push_back(gemCell(gems, i));

    auto* gift = placed("GiftContent", content, {0.5f, 1}, {0, top - 640 - 220}, {900, 440});
    paint(gift, {1, 0.92f, 0.84f}, false);
    auto* pack = gift->AddComponent<ShopCustomGift>();
    pack->giftType = giftType;
    label(placed("Caption", gift, {0.5f, 1}, {0, -30}, {860, 50}), "Gift pack", 32, {0.45f, 0.35f, 0.30f});
    pack->titleText = field(placed("Title", gift, {0.5f, 1}, {0, -86}, {860, 56}), "", 44, kInk);
    for (int i = 0; i < 4; ++i) {
        auto* cell = placed("Item_" + std::to_string(i + 1), gift, {0.5f, 0.5f},
                            {static_cast<float>(i) * 214 - 321, 0}, {196, 196});
        paint(cell, kCell, false);
        auto* item = cell->AddComponent<ShopItemCustom>();
        item->icon = paint(placed("Icon", cell, {0.5f, 0.5f}, {0, 22}, {110, 110}), kWhite, false);
        item->count = field(placed("Count", cell, {0.5f, 0}, {0, 30}, {190, 44}), "", 32, kInk);
        auto* info = placed("Info", cell, {1, 1}, {-24, -24}, {40, 40});
        item->infoBtn = info->AddComponent<engine::Button>();
        item->infoBtn->targetGraphic = paint(info, {0.35f, 0.55f, 0.85f});
        field(stretched("Text", info), "i", 28, kWhite);
        pack->_shopItemCustoms.push_back(item);
    }
    auto* buy = scene_parts::button("BuyButton", gift, {0.5f, 0}, {0, 70}, {320, 96}, kButton, "", 44);
    buy->gameObject()->AddComponent<CheatButton>()->productID = giftType;
    pack->priceText = buy->gameObject()->child("Text")->GetComponent<engine::Text>();
}
