#pragma once
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/offers/OfferItem.h"

// The shared grant of reward lines (offers, the golden pass, tournaments, achievements) and the sale's
// boost of gem lines.
class RewardExtensions {
public:
    // Seconds of infinite energy that one count of an infinite-energy line gives.
    static constexpr int kInfiniteEnergySeconds = 300;
    // More pieces than this for one line is bad data: the rest are not made.
    static constexpr int kMaxPiecesPerLine = 100;

    // Grants every line in order: an item flies from rewardsSpawn to its target, one piece per count,
    // and is granted on landing; a currency is added at once with src; an infinite-energy line, item or
    // currency, adds count x 300 seconds of its period at once. True when a piece flies (callers wait
    // one flight, TargetForFly::FlightSeconds, before closing). No rewards: false, nothing granted.
    static bool Claim(const std::vector<OfferItem>* rewards, engine::Transform* rewardsSpawn,
                      const std::string& src, bool isPurchase);
    static bool Claim(const std::vector<OfferItem>& rewards, engine::Transform* rewardsSpawn,
                      const std::string& src, bool isPurchase) {
        return Claim(&rewards, rewardsSpawn, src, isPurchase);
    }

    // count x 300 seconds of the period of InfiniteEnergy (the story board) or InfiniteEnergy2 (the
    // event board), then "INFINITE" on the bus; never an amount. A count of 0 or less adds nothing, and
    // so does any other type.
    static void AddInfiniteEnergy(ItemType type, int count);

    // The lines as they pay now: while the sale runs every Gem line is boosted; the rest are unchanged.
    static std::vector<OfferItem> Actualize(const std::vector<OfferItem>& items);
    // A new line of the same currency and picture with count x 13 / 10 (truncated), marked modified.
    static OfferItem IncreaseGemsCurrency(const OfferItem& item);
};
