#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/DataAssetReader.h"
#include "engine/core/Event.h"
#include "game/offers/OfferBase.h"
#include "game/offers/OfferIAPId.h"
#include "game/offers/OfferItem.h"
#include "game/offers/Tier.h"
#include "game/offers/TierData.h"

// The single-price real-money offer, a data asset of "Offers": its goods, bought in one payment.
class Offer final : public OfferBase {
public:
    OfferIAPId iapId = OfferIAPId::offer1;
    std::string oldPrice;  // the crossed-out price when the product table has no row for it
    int saleValue = 0;     // "x{0}" on its labels, "{0}%" for a sale-only offer
    std::vector<OfferItem> _items;
    std::string offerPopupPrefab;  // address of its content in the offer popup
    bool receiveOnIAPButton = false;

    ~Offer() override;

    static void fromJson(Offer& offer, const nlohmann::json& j, engine::DataAssetReader& in);
    void OnEnable();

    std::optional<int> SaleValue() const override { return saleValue; }
    // Grants the goods (currencies with the product's name as source, items flown in from the shown
    // content); a purchase also ends the offer and adds its rate. A redeemed code leaves it running.
    void buy(bool isPurchase, bool isGetLost) override;
    // The same goods for free; the offer and the rate stay as they are.
    void ReceiveOffer() override;

    // The goods as they are granted now: a sale-only offer's as authored, others with the sale's boost.
    std::vector<OfferItem> Items() const;
    ::TierData TierData() const;
    // One tier, Available while the offer runs; made again after a sale switch.
    const std::vector<std::unique_ptr<Tier>>& Tiers();

private:
    void grant(bool isPurchase, bool fromShownContent);
    void OnBlackFidayActivated(bool isActive);

    std::vector<std::unique_ptr<Tier>> _tiers;
    engine::Subscription saleSwitch_;
};
