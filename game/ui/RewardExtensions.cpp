/*
 * Pays out reward lines, choosing a route for each by its kind. Infinite energy is tested first
 * and becomes seconds, other currencies go straight to the balance, and the remaining items become
 * flying pieces that grant themselves on landing. The result therefore reports only whether pieces
 * were launched, not whether something was granted.
 */
#include "game/ui/RewardExtensions.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "game/board/Item.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/economy/Currency.h"
#include "game/ui/RewardPiece.h"

namespace {

bool isPeriod(ItemType type) {
    return type == ItemType::InfiniteEnergy || type == ItemType::InfiniteEnergy2;
}

}  // namespace

void RewardExtensions::AddInfiniteEnergy(ItemType type, int count) {
    if (count <= 0 || !isPeriod(type)) return;
    // Multiplied in 64 bits and capped: a count of 7158279 would give 2147483700 seconds, more
    // than an int holds.
    const int seconds = static_cast<int>(std::min<long long>(
        static_cast<long long>(count) * kInfiniteEnergySeconds, std::numeric_limits<int>::max()));
    if (type == ItemType::InfiniteEnergy)
        Currency::AddInfiniteEnergyTime(seconds);
    else
        Currency::AddInfiniteEnergyTime2(seconds);
    EventManager::GetInstance().DispatchEvent(CustomEventType::INFINITE);
}

bool RewardExtensions::Claim(const std::vector<OfferItem>* rewards, engine::Transform* rewardsSpawn,
                             const std::string& src, bool isPurchase) {
    if (!rewards) return false;
    bool flown = false;
    for (const OfferItem& line : *rewards) {
        // An item decides the kind when present; currencyType matters only for a line without one.
        const ItemType kind = line.item ? line.item->type : line.currencyType;
        if (isPeriod(kind)) {
            AddInfiniteEnergy(kind, line.count);
            continue;
        }
        if (!line.item) {
            Currency::Add(line.currencyType, line.count, src, isPurchase);
            continue;
        }
        // A count of 0 or less makes no pieces and leaves flown as it was.
        int pieces = line.count;
        if (pieces > kMaxPiecesPerLine) {
            engine::Log::Error("reward " + line.item->id + " x" + std::to_string(line.count) + " from " +
                               src + ": only " + std::to_string(kMaxPiecesPerLine) + " pieces are made");
            pieces = kMaxPiecesPerLine;
        }
        engine::GameObject* parent = rewardsSpawn ? rewardsSpawn->gameObject() : nullptr;
        // Without a spawn point the position is zero, which RewardPiece reads as "at the parent's
        // place".
        const engine::Vector3 at = rewardsSpawn ? rewardsSpawn->position() : engine::Vector3{};
        for (int i = 0; i < pieces; ++i) {
            RewardPiece::createAndClaimChip(line.item, parent, at, 0, true);
            flown = true;
        }
    }
    return flown;
}

std::vector<OfferItem> RewardExtensions::Actualize(const std::vector<OfferItem>& items) {
    return OfferItem::Actualize(items);
}

OfferItem RewardExtensions::IncreaseGemsCurrency(const OfferItem& item) {
    return OfferItem::IncreaseGemsCurrency(item);
}
