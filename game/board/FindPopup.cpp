/*
 * Fills a popup that explains where an item can be got, in one or two rows. The item and its
 * source sit in shared state and must be set before the popup is enabled, because OnEnable fills
 * the rows right away. getSource is then applied to the source itself, and its result decides
 * whether the second row is shown and how tall the panel is.
 */
#include "game/board/FindPopup.h"

#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/L.h"

namespace {
// Fills one row: its text, the source's picture and the picture of what the source gives.
void fillRow(engine::GameObject* row, const std::string& text, const Item* from, const Item* gives) {
    if (!row) return;
    if (engine::GameObject* desc = row->child("DescText"))
        if (auto* t = desc->GetComponent<engine::Text>()) t->text = text;
    if (engine::GameObject* icon = row->child("Icon1"))
        if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = from->sprite();
    if (engine::GameObject* icon = row->child("Icon2"))
        if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = gives->sprite();
}
}  // namespace

Item*& FindPopup::item() { return s().item; }
Item*& FindPopup::source() { return s().source; }

Item* FindPopup::getSource(const Item* sought) {
    if (!sought) return nullptr;
    const ItemType type = sought->type;
    const auto& items = ItemsController::items();
    // Separate passes keep the preference strict: a chest listed early in the catalog can't win
    // over a real source listed later. Within a pass the first match wins.
    for (Item* it : items)
        if (!it->isChestLike() && it->isSource && it->dropsType(type)) return it;
    for (Item* it : items)
        if (it->removeAfterDroppingAllItems && it->itemAfterRemoving && it->itemAfterRemoving->type == type) return it;
    for (Item* it : items)
        if (it->isSource && it->dropsType(type)) return it;
    return nullptr;
}

void FindPopup::OnEnable() { updateView(); }

void FindPopup::updateView() {
    Item* shown = item();
    Item* from = source();
    if (!shown || !from) return;  // opened by name with nothing to show
    fillRow(info1.get(), L::s("This item") + " " + L::s("can be acquired from source") + " <b>" + L::s(from->title) + "</b>:",
            from, shown);
    Item* second = getSource(from);
    if (info2) info2->SetActive(second != nullptr);
    auto height = [this](float h) {
        if (tween) tween->transform().sizeDelta.y = h;
    };
    if (!second) {
        height(kOneRowHeight);
        return;
    }
    height(kTwoRowsHeight);
    // One step further back: here the source is the thing given, so it moves to the second
    // picture.
    fillRow(info2.get(),
            L::s("Source") + " " + L::s(from->title) + " " + L::s("can be acquired from source") + " <b>" +
                L::s(second->title) + "</b>:",
            second, from);
}
