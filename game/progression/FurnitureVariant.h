/*
 * Holds the price of one variant with its remembered ownership, and converts price types to and
 * from text for the asset reader. The task id and variant number come with each call, as the
 * object stores neither.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/DataAssetReader.h"

// The price of one variant of a furniture piece.
class FurnitureVariant {
public:
    // The numbers index both name lists below and are accepted in the data, so the order has to
    // stay the same in all three.
    enum class PriceType { Free = 0, Ad = 1, Coins = 2, Gems = 3, Gasha = 4 };

    PriceType priceType = PriceType::Free;
    int price = 0;

    static void fromJson(FurnitureVariant& v, const nlohmann::json& j, engine::DataAssetReader& in);

    // Free, or owned (remembered here once known).
    bool getAvailable(const std::string& taskId, int variantId);
    void setAvailable(const std::string& taskId, int variantId);
    FurnitureVariant Copy() const;

private:
    bool available_ = false;
    bool availableSet_ = false;
};

template <>
struct engine::DataAssetEnum<FurnitureVariant::PriceType> {
    static std::optional<FurnitureVariant::PriceType> parse(const nlohmann::json& v) {
        static constexpr const char* names[] = {"Free", "Ad", "Coins", "Gems", "Gasha"};
        // The name and the number both work: "Coins" and 2 give Coins.
        for (int i = 0; i < 5; ++i)
            if (v == names[i] || v == i) return static_cast<FurnitureVariant::PriceType>(i);
        return std::nullopt;
    }
    static std::string text(FurnitureVariant::PriceType t) {
        static constexpr const char* names[] = {"Free", "Ad", "Coins", "Gems", "Gasha"};
        const int i = static_cast<int>(t);
        // A value outside the enum is written as Free.
        return i >= 0 && i < 5 ? names[i] : "Free";
    }
};
