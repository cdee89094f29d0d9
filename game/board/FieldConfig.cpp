/*
 * Reads a start layout from JSON, as rows of cells each with an item and a cover, and hands out
 * single cells by row and column. OnEnable fills in a layout without rows, so it has to run after
 * fromJson, which sets the rows and the size it uses. at then reads whatever rows exist.
 */
#include "game/board/FieldConfig.h"

#include <string>

#include "game/board/Item.h"
#include "game/core/Debuger.h"

void FieldConfig::StartItem::fromJson(StartItem& start, const nlohmann::json& j, engine::DataAssetReader& in) {
    start.item = in.ref<Item>(j, "item");
    in.field(j, "trash", start.trash);
}

void FieldConfig::FieldRow::fromJson(FieldRow& row, const nlohmann::json& j, engine::DataAssetReader& in) {
    row.row = in.records<StartItem>(j, "row");
}

void FieldConfig::fromJson(FieldConfig& config, const nlohmann::json& j, engine::DataAssetReader& in) {
    config.itemDefault = in.ref<Item>(j, "itemDefault");
    in.field(j, "width", config.width);
    in.field(j, "height", config.height);
    config.startField = in.records<FieldRow>(j, "startField");
}

void FieldConfig::OnEnable() {
    Debuger::Log("FieldConfig Start");
    if (!startField.empty()) {
        Debuger::Log("height: " + std::to_string(height));
        const auto& first = startField.front().row;
        // An empty first row, or a first cell without an item, logs an empty title.
        const Item* item = first.empty() ? nullptr : first.front().item;
        Debuger::Log("0: " + (item ? item->title : std::string()));
        return;
    }
    // an empty layout fills itself; a negative size in the file gives an empty one instead
    Debuger::Log("1");
    for (int i = 0; i < height; ++i) {
        Debuger::Log("2");
        FieldRow row;
        for (int k = 0; k < width; ++k) {
            Debuger::Log("3");
            row.row.emplace_back();
        }
        startField.push_back(std::move(row));
    }
}

// The bounds come from the stored rows, not from width and height, and rows may differ in length.
// With 9 rows, at(9, 0) gives nullptr.
const FieldConfig::StartItem* FieldConfig::at(int row, int column) const {
    if (row < 0 || column < 0 || row >= static_cast<int>(startField.size())) return nullptr;
    const auto& cells = startField[static_cast<std::size_t>(row)].row;
    if (column >= static_cast<int>(cells.size())) return nullptr;
    return &cells[static_cast<std::size_t>(column)];
}
