#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/DataAssetReader.h"
#include "game/board/ItemPercent.h"
#include "game/board/ItemType.h"

class Chip;

// One kind of item at one level: a data asset of the folders "Items" and "Events/Items/<event>". The
// assets live for the whole run (engine::DataAssets) and other assets point at them, so an Item* is
// valid until the App ends; the only state that changes is the cached drop-chain position.
class Item {
public:
    // The currency of an item's discovery reward.
    enum class RewardType : int { Coin = 0, Gem = 1 };

    std::string id;  // unique in the catalog; part of stored keys
    ItemType type = ItemType::Tool;
    int level = 0;  // the next level of a kind is the item of level + 1
    std::string title;  // text key
    std::string icon;   // resource path of the picture
    std::string desc;   // text key; "XX" in the text stands for count
    std::string categoryTitle;  // text key of the chain's name (scripts only)
    std::string categoryDesc;   // text key; the info popups read it from the chain's lowest level
    int count = 0;              // a currency's amount, a booster's strength
    bool expOnMerge = false;
    int difficulty = 0;  // scripts only
    int bubblePrice = 0;  // gems to break a bubble; 0: four times cost
    bool mayChipSaleAd = false;
    bool mayLevelUpAd = false;
    bool maySplitAd = false;
    bool mayBubbleAd = false;
    bool isSource = false;
    int dropsCount = 10;        // drops per charge
    int rechargeDuration = 10;  // seconds of one charge
    int iterations = 1;         // charges that can accumulate
    float speedUpPriceCoef = 1.0f;
    bool isEnergySpending = true;
    bool isStartingRecharge = false;
    bool removeAfterDroppingAllItems = false;
    Item* itemAfterRemoving = nullptr;
    std::vector<ItemPercent> drops;
    std::vector<Item*> hardDropChain;  // first drops, in order, before the weighted table
    bool isShopHotSale = false;
    int shopGemsPrice = 0;
    int shopCoinsPrice = 0;
    int shopHotSaleCount = 0;
    int shopHotSaleRate = 0;
    RewardType rewardType = RewardType::Coin;
    int rewardValue = 0;  // 0: no discovery reward
    int hardDropChainId_ = -1;  // cache of the stored drop-chain position; -1: not read this run

    static void fromJson(Item& item, const nlohmann::json& j, engine::DataAssetReader& in);
    // Each run reads the drop-chain position from the stored settings again.
    void OnEnable() { hardDropChainId_ = -1; }

    // The picture's name: the icon, or the id where the asset names none.
    const std::string& sprite() const { return icon.empty() ? id : icon; }
    // The first catalog item of the same type one level up; none at the top of a chain.
    Item* next() const;
    // Coins paid when sold, and the base of other prices.
    int cost() const;
    // Collected as a currency when claimed.
    bool consumable() const;

    static bool isCurrency(ItemType type);
    bool isChest() const;
    bool isBooster() const;
    bool isEventItem() const;
    bool isMainFieldItem() const;

    // The highest level reached of this item's type (shared by every level of the type).
    int maxLevelOpened() const;
    void maxLevelOpened(int level) const;
    // The source's position in its hard drop chain.
    int hardDropChainId();
    void hardDropChainId(int position);

    // Some active story task or active daily task asks for this item.
    bool inActiveTask() const;
    // The board chip that can produce the item, none when no chip can.
    static Chip* getSourceOnField(const Item* item);

    // The drop table lists an item of that type (any level).
    bool dropsType(ItemType type) const;
    // Chests, simple chests and gifts: they drop too, but are no source a player looks for.
    bool isChestLike() const;
};

template <>
struct engine::DataAssetEnum<Item::RewardType> {
    static std::optional<Item::RewardType> parse(const nlohmann::json& v) {
        if (v == "Coin" || v == 0) return Item::RewardType::Coin;
        if (v == "Gem" || v == 1) return Item::RewardType::Gem;
        return std::nullopt;
    }
    static std::string text(Item::RewardType t) { return t == Item::RewardType::Gem ? "Gem" : "Coin"; }
};
