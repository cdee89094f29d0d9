#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/board/ItemType.h"

class Item;

// A reward item's piece: made where it was won, flown to the counter of its kind and granted when it
// lands. On the main scene the board's reward chip does it (Chip::createAndClaimChip); without the item
// catalog it makes a bare picture of the item and keeps board items in the storage queues' stored lists.
class RewardPiece {
public:
    // Makes a piece of item under parent, at worldPos, or when that is zero at the parent's place
    // spread by whole units from -random up to random; flies it and grants it on landing (addReward
    // false: for show only). Without a target for it, it is granted at once.
    static void createAndClaimChip(Item* item, engine::GameObject* parent, engine::Vector3 worldPos,
                                   int random, bool addReward);
    // The kind whose target a piece of item flies to: its own when registered; else energy for
    // infinite energy, event energy for event infinite energy; else the board's (Tool).
    static ItemType flightKind(const Item* item);
    // What a landed piece grants: a currency item its count of its kind (coins and gems twice that for
    // a VIP), an infinite-energy item its count times 300 seconds, a tournament cup nothing, any other
    // item a place in the storage queue.
    static void grant(const Item* item);
    // Queues the item in the storage box of its board, handed out oldest first.
    static void addToStorage(const Item* item);
};
