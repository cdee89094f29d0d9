/*
 * Fills a single-price offer's content and keeps its amounts current. Setup writes all parts and
 * subscribes to the offer's Modified event, which then refreshes just the tier and the sale banner
 * until the view is disabled.
 */
#include "game/offers/OfferView.h"

#include "engine/text/NumberFormat.h"
#include "game/core/CSVLoader.h"
#include "game/core/L.h"
#include "game/core/ShopDiamondCSV.h"
#include "game/core/TimerView.h"
#include "game/offers/BlackFridayInfo.h"
#include "game/offers/Offer.h"
#include "game/offers/OfferLabelView.h"
#include "game/offers/OfferTierView.h"

using ZQ::Scripts::module::CSV::ShopDiamondCSV;

void OfferView::Setup(Offer* offer) {
    _offer = offer;
    // Dropped before the null test, so a view given no offer stops following its former one.
    modified_.reset();
    if (!offer) return;
    modified_ = offer->Modified.Subscribe([this] { OnBlackFridayActivated(); });
    RefreshInfo();
    if (_titleText) _titleText->text = L::s(offer->title);
    if (_offerTimer) _offerTimer->Setup(offer->timer.get());
    RefreshTiers();
    const int v = offer->SaleValue().value_or(1);
    if (_oldPriceText) {
        _oldPriceText->text = offer->oldPrice;
        auto table = CSVLoader::GetCSV<ShopDiamondCSV>();
        // A table row with the offer's id replaces the stored old price by its price times the
        // sale value: 6 with a value of 3 shows 18.
        if (auto row = table ? table->findFirst([&](const ShopDiamondCSV& r) { return r.ID == offer->id; }) : nullptr)
            _oldPriceText->text = "￥" + engine::ToText(row->price * static_cast<float>(v));
    }
    if (_saleText) _saleText->text = OfferLabelView::text(*offer);
}

void OfferView::RefreshInfo() {
    if (_info && _offer) _info->Refresh(_offer);
}

void OfferView::RefreshTiers() {
    if (!_offer || _tiers.empty() || !_tiers[0]) return;
    auto& tiers = _offer->Tiers();
    if (!tiers.empty()) _tiers[0]->Setup(tiers[0].get(), _offer->id);
}

void OfferView::OnBlackFridayActivated() {
    RefreshTiers();
    RefreshInfo();
}

void OfferView::OnDisable() {
    modified_.reset();
}
