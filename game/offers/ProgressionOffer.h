#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Event.h"
#include "game/offers/OfferBase.h"
#include "game/offers/Tier.h"
#include "game/offers/TierData.h"

// An offer of tiers that open one after another: the first at once, each further one when the one
// before it is claimed; the offer ends when all are claimed. Claims are stored per tier under
// "TIER_<id>[<index>]_CLAIMED".
class ProgressionOffer : public OfferBase {
public:
    // Raised when any of its tiers is claimed.
    engine::Event<Tier&> Claimed;
    // The tiers as authored, in order.
    std::vector<TierData> _tiersData;

    ~ProgressionOffer() override;

    static void fromJson(ProgressionOffer& offer, const nlohmann::json& j, engine::DataAssetReader& in);
    void OnEnable();

    std::optional<int> SaleValue() const override { return std::nullopt; }
    // Claims the first Available tier; nothing when none is.
    void buy(bool isPurchase, bool isGetLost) override;

    // Built once from the tier data, and again after a sale switch (with the sale's amounts).
    const std::vector<std::unique_ptr<Tier>>& Tiers();

    TierStatus GetTierSatus(int index) const;
    bool GetClaimedStatus(int index) const;
    void SetTierStatus(int index, TierStatus status);
    std::string GetClaimStatusKey(int index) const;

private:
    std::unique_ptr<Tier> CreateTier(const TierData& data, int index);
    void OnTierClaimed(Tier& tier);
    void OnBlackFridayActivated(bool isActive);
    void dropTiers();

    std::vector<std::unique_ptr<Tier>> _tiers;
    bool built_ = false;
    std::map<int, bool> _cachedClaims;
    std::vector<engine::Subscription> tierClaims_;
    engine::Subscription saleSwitch_;
};
