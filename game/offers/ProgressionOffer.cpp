/*
 * Builds an offer's tiers lazily from the authored data and keeps their claims as one flag per
 * index, stored in prefs with an in-memory cache in front. A buy sets the first Available tier to
 * Claimed; the tier's setter stores the flag, and the tier's event then comes back here to be
 * forwarded, counted, sent to analytics and checked for the end of the offer. A sale switch
 * discards the built tiers, so the next Tiers() call makes new ones.
 */
#include "game/offers/ProgressionOffer.h"

#include "engine/core/Math.h"
#include "engine/text/CompositeFormat.h"
#include "game/core/SaveController.h"
#include "game/offers/BlackFriday.h"
#include "game/offers/OffersController.h"
#include "game/services/AnalyticsController.h"

ProgressionOffer::~ProgressionOffer() {
    dropTiers();
}

void ProgressionOffer::fromJson(ProgressionOffer& offer, const nlohmann::json& j, engine::DataAssetReader& in) {
    readBase(offer, j, in);
    offer._tiersData = in.records<TierData>(j, "tiers");
}

void ProgressionOffer::OnEnable() {
    OfferBase::OnEnable();
    dropTiers();
    _cachedClaims.clear();
}

void ProgressionOffer::dropTiers() {
    saleSwitch_.reset();
    tierClaims_.clear();
    _tiers.clear();
    built_ = false;
}

const std::vector<std::unique_ptr<Tier>>& ProgressionOffer::Tiers() {
    if (built_) return _tiers;
    // A flag rather than a test for an empty list, so an offer without tiers is also built only
    // once.
    built_ = true;
    for (std::size_t i = 0; i < _tiersData.size(); ++i)
        _tiers.push_back(CreateTier(_tiersData[i], static_cast<int>(i)));
    for (auto& tier : _tiers)
        if (tier->Status() != TierStatus::Claimed)
            tierClaims_.push_back(tier->Claimed.Subscribe([this](Tier& t) { OnTierClaimed(t); }));
    // This listener lives only as long as the built tiers: dropTiers releases it and the next
    // build subscribes again.
    saleSwitch_ =
        BlackFriday::Instance().Activated.Subscribe([this](bool on) { OnBlackFridayActivated(on); });
    return _tiers;
}

std::unique_ptr<Tier> ProgressionOffer::CreateTier(const TierData& data, int index) {
    TierData actual(data.Price(), IsBlackFridaySpecial() ? data.Items() : OfferItem::Actualize(data.Items()),
                    data.Background());
    // The tier holds an index and a pointer back to this offer, not a status, so it must not
    // outlive the offer.
    return std::make_unique<Tier>(
        std::move(actual), [this, index] { return GetTierSatus(index); },
        [this, index](TierStatus status) { SetTierStatus(index, status); });
}

TierStatus ProgressionOffer::GetTierSatus(int index) const {
    // a tier opens once the one before it is claimed, whatever came before that
    if (GetClaimedStatus(index)) return TierStatus::Claimed;
    if (index <= 0) return TierStatus::Available;
    // With tiers 0 and 1 claimed, tier 2 is Available and tier 3 Unavailable.
    return GetClaimedStatus(index - 1) ? TierStatus::Available : TierStatus::Unavailable;
}

bool ProgressionOffer::GetClaimedStatus(int index) const {
    // A flag set since the last OnEnable wins over prefs; values read from prefs are not cached.
    if (auto it = _cachedClaims.find(index); it != _cachedClaims.end()) return it->second;
    return engine::App::current().prefs().GetInt(GetClaimStatusKey(index), 0) > 0;
}

void ProgressionOffer::SetTierStatus(int index, TierStatus status) {
    const bool claimed = status == TierStatus::Claimed;
    // Available and Unavailable both store 0, since GetTierSatus derives them from the claims.
    SaveController::save(GetClaimStatusKey(index), claimed ? 1 : 0);
    _cachedClaims[index] = claimed;
}

std::string ProgressionOffer::GetClaimStatusKey(int index) const {
    return engine::Format("TIER_{0}[{1}]_CLAIMED", id, index);
}

void ProgressionOffer::buy(bool /*isPurchase*/, bool /*isGetLost*/) {
    for (auto& tier : Tiers())
        if (tier->Status() == TierStatus::Available) {
            tier->Status(TierStatus::Claimed);
            // The claim has just opened the next tier, so without this return the loop would claim
            // that one too, and so on to the end.
            return;
        }
}

void ProgressionOffer::OnTierClaimed(Tier& tier) {
    Claimed.Invoke(tier);
    OffersController::offerRate(engine::Mathf::AddClamped(OffersController::offerRate(), buyRate));
    int index = 0;
    for (std::size_t i = 0; i < _tiers.size(); ++i)
        if (_tiers[i].get() == &tier) index = static_cast<int>(i);
    AnalyticsController::sendEvent("ProgressionOfferClaimed", {{"OfferId", id}, {"TierId", index}});
    bool all = true;
    // The flag was stored before the event was raised, so the tier just claimed already counts
    // here.
    for (auto& t : _tiers) all = all && t->Status() == TierStatus::Claimed;
    if (all) deactivate(1);
}

void ProgressionOffer::OnBlackFridayActivated(bool /*isActive*/) {
    // The tiers go first, so whoever answers OnModified by calling Tiers() gets new ones.
    dropTiers();
    OnModified();
}
