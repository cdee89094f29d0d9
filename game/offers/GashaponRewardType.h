#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/DataAssetReader.h"

// What a capsule prize or exchange entry gives.
enum class GashaponRewardType : int {
    Item = 0,
    Currency = 1,
    Furniture = 2,  // a variant of a story task's furniture
};

// The pool a draw takes its prize from.
enum class GashaRanType : int {
    All = 0,
    Furn = 1,   // furniture prizes only
    Other = 2,  // every prize but furniture
};

template <>
struct engine::DataAssetEnum<GashaponRewardType> {
    static constexpr const char* kNames[] = {"Item", "Currency", "Furniture"};
    static std::optional<GashaponRewardType> parse(const nlohmann::json& v) {
        for (int i = 0; i < 3; ++i)
            if (v == kNames[i] || v == i) return static_cast<GashaponRewardType>(i);
        return std::nullopt;
    }
    static std::string text(GashaponRewardType t) {
        const int i = static_cast<int>(t);
        return i >= 0 && i < 3 ? kNames[i] : std::to_string(i);
    }
};
