/*
 * Shows one reward line and can send its items flying as chips. Setup keeps its own copy of the
 * offer and draws it at once, and PlayAnimation later reads the same copy. An item takes
 * precedence over a currency picture when the offer has both.
 */
#include "game/board/ItemView.h"

#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/ui/UIController.h"

void ItemView::Setup(const OfferItem& offerItem) {
    _offerItem = offerItem;
    Refresh();
}

// An offer with neither an item nor a currency picture leaves the line as it was.
void ItemView::Refresh() {
    if (Item* item = _offerItem.item) {
        if (_icon) _icon->sprite = item->sprite();
        if (_text) {
            _text->text = "x" + std::to_string(_offerItem.count);
            _text->alignment = _itemTextAnchor;
        }
    } else if (!_offerItem.currencySprite.empty()) {
        RefreshCurrencyView();
    }
}

void ItemView::RefreshCurrencyView() {
    if (_icon) _icon->sprite = _offerItem.currencySprite;
    if (_text) {
        _text->text = std::to_string(_offerItem.count);
        _text->alignment = _currencyTextAnchor;
    }
}

// A count of 3 starts three chips from the same point, and a count of zero or less starts none.
// They start at the icon, or at the line itself when no icon is set.
void ItemView::PlayAnimation() {
    Item* item = _offerItem.item;
    if (!item) return;
    UIController* ui = UIController::instance();
    engine::GameObject* parent = ui && ui->splash ? ui->splash->gameObject()->parent() : nullptr;
    const engine::Vector3 from = _icon ? _icon->transform().position() : transform().position();
    for (int i = 0; i < _offerItem.count; ++i) Chip::createAndClaimChip(item, parent, from, 0, true);
}
