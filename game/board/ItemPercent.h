#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/DataAssetReader.h"

class Item;

// One row of a source's drop table: an item and its weight. Weights are not shares of 100: a drop
// draws against their sum.
struct ItemPercent {
    Item* item = nullptr;
    float percent = 0;

    static void fromJson(ItemPercent& row, const nlohmann::json& j, engine::DataAssetReader& in);

    // The weighted pick of a drop: the first row whose running sum of weights reaches r, where r lies
    // between 0 and the sum of the weights, both ends included. Rows of weight zero (or below), and
    // rows without an item, are never picked, not even for r = 0. None for a table without a row that
    // can be picked.
    static const ItemPercent* pick(const std::vector<ItemPercent>& drops, float r);
    // The same with r drawn from the run's random source.
    static const ItemPercent* pick(const std::vector<ItemPercent>& drops);
    // The sum of the weights that can be picked.
    static float total(const std::vector<ItemPercent>& drops);
};
