#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/DataAssetReader.h"

// What advances an epic goal.
enum class EpicTaskType : int {
    Merge = 0,          // each merge on the board
    NewLevel = 1,       // each level-up
    SpendGems = 2,      // the gems spent
    SpendCoins = 3,     // the coins spent
    SpendEnergy = 4,    // each tap on an energy-spending source
    CompleteTasks = 5,  // each completed task
    OpenChest = 6,      // each chest opened
};

template <>
struct engine::DataAssetEnum<EpicTaskType> {
    static constexpr const char* kNames[] = {"Merge",       "NewLevel",      "SpendGems", "SpendCoins",
                                             "SpendEnergy", "CompleteTasks", "OpenChest"};
    static std::optional<EpicTaskType> parse(const nlohmann::json& v) {
        for (int i = 0; i < 7; ++i)
            if (v == kNames[i] || v == i) return static_cast<EpicTaskType>(i);
        return std::nullopt;
    }
    static std::string text(EpicTaskType t) {
        int i = static_cast<int>(t);
        return i >= 0 && i < 7 ? kNames[i] : std::to_string(i);
    }
};
