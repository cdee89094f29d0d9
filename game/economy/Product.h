#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/DataAssetReader.h"
#include "game/economy/IProduct.h"
#include "game/ui/RewardRange.h"

// A gem pack. Pack n (from 1, in the order of ProductsConfig) is product row n.
class Product final : public IProduct {
public:
    // The sale's bonus for the offer rates in its range.
    struct BlackFridaySetting {
        RewardRange _range;
        int _percentage = 0;
        static void fromJson(BlackFridaySetting& b, const nlohmann::json& j, engine::DataAssetReader& in);
    };
    static constexpr int kFirstPurchaseBonus = 30;

    int Index() const override { return _slotIndex; }
    const std::string& Id() const override { return _iapId; }
    const std::string& Icon() const override { return _icon; }
    std::optional<std::string> Tag() const override;
    const std::string& Price() const override { return _price; }
    // The candidate with the most gems; the earlier one on a tie.
    ::Amount Amount() const override;
    // The plain amount; +30 % while no pack of this slot or above was bought; the sale's bonus while
    // the black-friday window runs and a setting's range holds the offer rate.
    std::vector<::Amount> GetAmounts() const;

    int _slotIndex = 0;
    std::string _iapId;
    int _amount = 0;
    std::string _price;
    std::string _icon;
    std::string _tagText;
    std::vector<BlackFridaySetting> _blackFriday;

    static void fromJson(Product& p, const nlohmann::json& j, engine::DataAssetReader& in);
};

// The gem packs, in pack order ("Configs/ProductsConfig").
struct ProductsConfig {
    std::vector<Product> _products;
    static void fromJson(ProductsConfig& c, const nlohmann::json& j, engine::DataAssetReader& in);
};
