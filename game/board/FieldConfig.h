#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/DataAssetReader.h"

class Item;

// A board's start layout, a data asset ("Fields/..."). Rows come in cell-id order: row i holds the
// cells 7 x i to 7 x i + 6. A layout with no rows fills itself with `height` rows of `width` empty,
// boxed start items when it loads.
struct FieldConfig {
    // What starts in one cell: the item and its cover (0 open, 1 web, 2 box).
    struct StartItem {
        Item* item = nullptr;
        int trash = 2;

        static void fromJson(StartItem& start, const nlohmann::json& j, engine::DataAssetReader& in);
    };
    struct FieldRow {
        std::vector<StartItem> row;

        static void fromJson(FieldRow& row, const nlohmann::json& j, engine::DataAssetReader& in);
    };

    Item* itemDefault = nullptr;  // not read by the game
    int width = 9;
    int height = 9;
    std::vector<FieldRow> startField;

    static void fromJson(FieldConfig& config, const nlohmann::json& j, engine::DataAssetReader& in);
    void OnEnable();

    // The start item of a cell, or none when the layout has no such row or column.
    const StartItem* at(int row, int column) const;
};
