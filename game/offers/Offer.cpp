/*
 * Turns an offer's authored lines into goods, tiers and grants. Items gives the lines as they
 * stand now, and TierData, Tiers and grant all read them from there, so display and payout follow
 * the same sale rule. Tiers are built on demand and dropped when the sale switches; buy and
 * ReceiveOffer both pay out through grant.
 */
#include "game/offers/Offer.h"

#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/board/Chip.h"
#include "game/economy/Currency.h"
#include "game/economy/Price.h"
#include "game/offers/BlackFriday.h"
#include "game/offers/OfferPopup.h"
#include "game/offers/OffersController.h"
#include "game/ui/UIController.h"

Offer::~Offer() {
    // The subscription's handler holds this, so it has to go before the offer does.
    saleSwitch_.reset();
}

void Offer::fromJson(Offer& offer, const nlohmann::json& j, engine::DataAssetReader& in) {
    readBase(offer, j, in);
    in.field(j, "iapId", offer.iapId);
    in.field(j, "oldPrice", offer.oldPrice);
    in.field(j, "saleValue", offer.saleValue);
    offer._items = in.records<OfferItem>(j, "items");
    in.field(j, "offerPopupPrefab", offer.offerPopupPrefab);
    in.field(j, "receiveOnIAPButton", offer.receiveOnIAPButton);
}

void Offer::OnEnable() {
    OfferBase::OnEnable();
    saleSwitch_.reset();
    _tiers.clear();
}

std::vector<OfferItem> Offer::Items() const {
    return IsBlackFridaySpecial() ? _items : OfferItem::Actualize(_items);
}

::TierData Offer::TierData() const {
    return ::TierData(Price::CreateRealMoneyPrice(iapId), Items(), "");
}

// The single tier and the sale subscription are made together on the first call and kept. The tier
// asks Status() whenever it is queried, so it turns Claimed without a rebuild once the offer ends.
const std::vector<std::unique_ptr<Tier>>& Offer::Tiers() {
    if (!_tiers.empty()) return _tiers;
    _tiers.push_back(std::make_unique<Tier>(
        TierData(),
        [this] { return Status() == OfferStatus::Active ? TierStatus::Available : TierStatus::Claimed; },
        [](TierStatus) {}));
    saleSwitch_ = BlackFriday::Instance().Activated.Subscribe([this](bool on) { OnBlackFidayActivated(on); });
    return _tiers;
}

void Offer::OnBlackFidayActivated(bool /*isActive*/) {
    // Tiers are cleared before OnModified, so a view that calls Tiers() in response gets fresh
    // ones and a new subscription. Tier pointers taken earlier are dead from here on.
    saleSwitch_.reset();
    _tiers.clear();
    OnModified();
}

void Offer::grant(bool isPurchase, bool fromShownContent) {
    const std::vector<OfferItem> lines = Items();
    const std::string source = OfferIAPIdNames::ToString(iapId);
    UIController* ui = UIController::instance();
    engine::GameObject* layer = ui && ui->splash ? ui->splash->gameObject()->parent() : nullptr;
    engine::GameObject* items = nullptr;
    if (fromShownContent)
        if (engine::Transform* shown = OfferPopup::offerTr()) items = shown->gameObject()->child("Items");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const OfferItem& line = lines[i];
        if (!line.item) {
            Currency::Add(line.currencyType, line.count, source, isPurchase);
            continue;
        }
        engine::Vector3 start{0, 0, 0};
        // Line i flies from child i of "Items"; currency lines use up an index too. Lines beyond
        // the children start at the origin.
        if (items && i < items->childCount()) start = items->children()[i]->transform().position();
        // A count of 3 makes three separate chips.
        for (int n = 0; n < line.count; ++n) Chip::createAndClaimChip(line.item, layer, start, 0, true);
    }
}

void Offer::buy(bool isPurchase, bool isGetLost) {
    // The grant comes before deactivate, which may hide the popup whose content supplies the start
    // positions.
    grant(isPurchase, !isGetLost);
    if (!isPurchase) return;
    deactivate(1);
    OffersController::offerRate(engine::Mathf::AddClamped(OffersController::offerRate(), buyRate));
}

void Offer::ReceiveOffer() {
    grant(false, false);
}
