/*
 * Names the kinds of price an offer tier can have and converts them from and to their text in data
 * assets.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/DataAssetReader.h"

// What an offer tier costs.
enum class PriceType : int {
    Free = 0,
    Iap = 1,  // a real-money product
    Ads = 2,  // rewarded videos
};

template <>
struct engine::DataAssetEnum<PriceType> {
    static std::optional<PriceType> parse(const nlohmann::json& v) {
        // The order must follow the enum's values, since the index is cast to the type: "Ads" and
        // 2 both give Ads.
        static constexpr const char* names[] = {"Free", "Iap", "Ads"};
        for (int i = 0; i < 3; ++i)
            if (v == names[i] || v == i) return static_cast<PriceType>(i);
        return std::nullopt;
    }
    static std::string text(PriceType t) {
        switch (t) {
            case PriceType::Iap: return "Iap";
            case PriceType::Ads: return "Ads";
            default: return "Free";
        }
    }
};
