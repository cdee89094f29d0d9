#include "game/board/ItemPercent.h"

#include "engine/core/Random.h"
#include "game/board/Item.h"

void ItemPercent::fromJson(ItemPercent& row, const nlohmann::json& j, engine::DataAssetReader& in) {
    row.item = in.ref<Item>(j, "item");
    in.field(j, "percent", row.percent);
}

namespace {
bool pickable(const ItemPercent& row) { return row.item && row.percent > 0; }
}  // namespace

float ItemPercent::total(const std::vector<ItemPercent>& drops) {
    float sum = 0;
    for (const auto& row : drops)
        if (pickable(row)) sum += row.percent;
    return sum;
}

const ItemPercent* ItemPercent::pick(const std::vector<ItemPercent>& drops, float r) {
    float sum = 0;
    const ItemPercent* last = nullptr;
    for (const auto& row : drops) {
        if (!pickable(row)) continue;
        sum += row.percent;
        last = &row;
        if (sum >= r) return &row;
    }
    // r at the very top may pass a sum that rounding left a hair below it: the last row takes it
    return last;
}

const ItemPercent* ItemPercent::pick(const std::vector<ItemPercent>& drops) {
    return pick(drops, engine::Random::Range(0.0f, total(drops)));
}
