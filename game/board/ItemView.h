#pragma once
#include "engine/canvas/TextAnchor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/offers/OfferItem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One reward line outside the board (offers, tournaments, achievements): an item times its count, or a
// currency and its amount; it can fly its items home.
class ItemView : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _text;
    engine::TextAnchor _itemTextAnchor = engine::TextAnchor::MiddleRight;
    engine::TextAnchor _currencyTextAnchor = engine::TextAnchor::MiddleCenter;

    void Setup(const OfferItem& offerItem);
    // Flies the line's items to their counters, one reward chip each, and grants them on arrival. A
    // currency line flies nothing.
    void PlayAnimation();

    const OfferItem& offerItem() const { return _offerItem; }

protected:
    // The currency line's look; the offer line view draws its own.
    virtual void RefreshCurrencyView();
    OfferItem _offerItem;

private:
    void Refresh();
};
