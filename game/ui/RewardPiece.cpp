/*
 * Turns one won item into a picture that flies to a counter and pays on arrival. When an
 * ItemsController exists, the whole job passes to Chip; otherwise the piece is built here and
 * TargetForFly carries it. The landing callback calls grant, which sorts the item into infinite
 * energy, currency or storage.
 */
#include "game/ui/RewardPiece.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/canvas/Image.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/board/StorageController.h"
#include "game/core/SaveController.h"
#include "game/economy/Currency.h"
#include "game/offers/VipController.h"
#include "game/ui/RewardExtensions.h"
#include "game/ui/TargetForFly.h"

namespace {

constexpr float kPieceSize = 128;

}  // namespace

ItemType RewardPiece::flightKind(const Item* item) {
    if (!item) return ItemType::Tool;
    if (TargetForFly::target(item->type)) return item->type;
    if (item->type == ItemType::InfiniteEnergy && TargetForFly::target(ItemType::Energy))
        return ItemType::Energy;
    if (item->type == ItemType::InfiniteEnergy2 && TargetForFly::target(ItemType::EventEnergy))
        return ItemType::EventEnergy;
    // Tool is returned even if it has no target either; FlyTo then runs the landing action
    // immediately.
    return ItemType::Tool;
}

void RewardPiece::createAndClaimChip(Item* item, engine::GameObject* parent, engine::Vector3 worldPos,
                                     int random, bool addReward) {
    if (!item) {
        engine::Log::Error("a reward piece without an item is not made");
        return;
    }
    if (ItemsController::instance()) {  // on the main scene the board's reward chip flies it
        Chip::createAndClaimChip(item, parent, worldPos, random, addReward);
        return;
    }
    engine::GameObject* piece = engine::GameObject::Create("RewardChip", parent);
    auto& t = piece->transform();
    t.sizeDelta = {kPieceSize, kPieceSize};
    auto* picture = piece->AddComponent<engine::Image>();
    picture->sprite = item->sprite();
    picture->raycastTarget = false;
    // Exactly zero means no position was given, so a real spawn point at the world origin is also
    // placed relative to the parent.
    if (worldPos == engine::Vector3{}) {
        const int spread = std::max(0, random);
        const float a = spread > 0 ? static_cast<float>(engine::Random::Range(-spread, spread)) : 0.0f;
        const float b = spread > 0 ? static_cast<float>(engine::Random::Range(-spread, spread)) : 0.0f;
        t.setLocalPosition({a, b, 0});
    } else {
        t.setPosition(worldPos);
    }

    // The piece can be destroyed in flight, and the landing action still runs then; the Ref keeps
    // it from destroying a dead object. The item is captured as a plain pointer and must stay
    // alive until landing.
    engine::Ref<engine::GameObject> flown = piece;
    TargetForFly::FlyTo(flightKind(item), &t, [item, addReward, flown] {
        if (addReward) grant(item);
        if (flown) engine::Destroy(flown.get());
    });
}

// Pays the item's own count for each piece: three pieces of a 50-coin item give 150 coins, or 300
// for a VIP.
void RewardPiece::grant(const Item* item) {
    if (!item) return;
    switch (item->type) {
        case ItemType::InfiniteEnergy:
        case ItemType::InfiniteEnergy2:
            RewardExtensions::AddInfiniteEnergy(item->type, item->count);
            return;
        case ItemType::TournamentCup:
            return;
        default:
            break;
    }
    if (Item::isCurrency(item->type)) {
        const bool doubled =
            VipController::vip() && (item->type == ItemType::Coin || item->type == ItemType::Gem);
        // Doubling happens in 64 bits, so a large count is capped at the int maximum instead of
        // overflowing.
        const long long amount = static_cast<long long>(item->count) * (doubled ? 2 : 1);
        Currency::Add(item->type,
                      static_cast<int>(std::min<long long>(amount, std::numeric_limits<int>::max())), "Claim",
                      false);
    } else
        addToStorage(item);
}

void RewardPiece::addToStorage(const Item* item) {
    // An item with an empty id is dropped without being queued.
    if (!item || item->id.empty()) return;
    StorageController::addItem(item);
}
