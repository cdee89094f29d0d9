#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Item;

// The chain of an item kind in the item information popups: one cell per level, each with an "Active"
// child (its ItemActiveInfo) and an "Inactive" cover for a level the player does not know.
class ItemsInfoPanel : public engine::Behaviour {
public:
    // Editor-set: the parent of the cells, at least as many as the longest chain.
    engine::Ref<engine::GameObject> _cellsGroup;

    // Shows items in order, known where active says so, cur marked; the cells left over are hidden.
    void Setup(const std::vector<Item*>& items, const std::function<bool(const Item*)>& active, const Item* cur);
    // Moves the cells to that height.
    void SetOffset(float offset);
};
