/*
 * Fills a fixed set of prepared cells from a list of items and switches off the rest. No cell is
 * created here, so items beyond the last cell are left out with a warning.
 */
#include "game/board/ItemsInfoPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "game/board/ItemActiveInfo.h"

void ItemsInfoPanel::Setup(const std::vector<Item*>& items, const std::function<bool(const Item*)>& active,
                           const Item* cur) {
    engine::GameObject* group = _cellsGroup.get();
    if (!group) return;
    const std::size_t cells = group->childCount();
    if (items.size() > cells)
        engine::Log::Warning("the chain panel has " + std::to_string(cells) + " cells for " +
                             std::to_string(items.size()) + " levels");
    // With 8 cells and 5 items, cells 0 to 4 are filled and 5 to 7 are hidden.
    for (std::size_t i = 0; i < cells; ++i) {
        engine::GameObject* cell = group->child(static_cast<int>(i));
        if (i >= items.size()) {
            cell->SetActive(false);
            continue;
        }
        Item* item = items[i];
        // An empty function makes every item unknown; calling it untested would throw.
        const bool known = active && active(item);
        cell->SetActive(true);
        if (engine::GameObject* cover = cell->child("Inactive")) cover->SetActive(!known);
        engine::GameObject* shown = cell->child("Active");
        if (auto* info = shown ? shown->GetComponent<ItemActiveInfo>() : nullptr) info->ShowView(item, known, cur);
    }
}

void ItemsInfoPanel::SetOffset(float offset) {
    if (engine::GameObject* group = _cellsGroup.get()) group->transform().anchoredPosition.y = offset;
}
