#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/DataAssetReader.h"

// What a golden pass reward grants. The currency kinds carry the names of their ItemType members.
enum class GoldenPassRewardType : int {
    Item = 0,
    Gem = 1,
    Coin = 2,
    Energy = 3,
    Exp = 4,
    GoldenStar = 5,
    LevelUp = 6,  // the experience that completes the player's level, plus 1
    InfiniteEnergy_dont_use = 7,
    InventorySlot = 8,
    EventCoin = 9,
    EventEnergy = 10,
    InfiniteEnergy = 11,   // count x 300 seconds on the story board
    InfiniteEnergy2 = 12,  // count x 300 seconds on the event board
    GashaponTicket = 13,
    GashaponPiece = 14,
};

template <>
struct engine::DataAssetEnum<GoldenPassRewardType> {
    static constexpr const char* kNames[] = {"Item",
                                             "Gem",
                                             "Coin",
                                             "Energy",
                                             "Exp",
                                             "GoldenStar",
                                             "LevelUp",
                                             "InfiniteEnergy_dont_use",
                                             "InventorySlot",
                                             "EventCoin",
                                             "EventEnergy",
                                             "InfiniteEnergy",
                                             "InfiniteEnergy2",
                                             "GashaponTicket",
                                             "GashaponPiece"};
    static std::optional<GoldenPassRewardType> parse(const nlohmann::json& v) {
        for (int i = 0; i < 15; ++i)
            if (v == kNames[i] || v == i) return static_cast<GoldenPassRewardType>(i);
        return std::nullopt;
    }
    static std::string text(GoldenPassRewardType t) {
        const int i = static_cast<int>(t);
        return i >= 0 && i < 15 ? kNames[i] : std::to_string(i);
    }
};
