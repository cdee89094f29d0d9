#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class Item;

// One reward of a gift pack: its picture and count ("x2", or minutes of infinite energy).
class ShopItemCustom : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> count;
    engine::Ref<engine::Button> infoBtn;  // may be missing
    bool isShowSign = true;
    engine::Ref<engine::Text> title;
    int infiniteEnergyUnit = 5;  // minutes shown per counted unit of infinite energy

    void SetItemData(const std::string& sprite, int num, Item* item);
};

// A custom gift pack in the shop: its price, title and rewards, from the gift row named by giftType.
// Its pay button (a CheatButton in the scene) names the pack's product.
class ShopCustomGift : public engine::Behaviour {
public:
    static constexpr int infiniteEnergyUnit = 300;  // seconds per counted unit

    std::vector<engine::Ref<ShopItemCustom>> _shopItemCustoms;
    std::string giftType;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> titleText;

    std::vector<std::pair<std::string, int>> rewardConfig;
    std::vector<Item*> rewardItemList;

    void Start() override { InitItems(); }
    void InitItems();
    static std::vector<std::pair<std::string, int>> SplitRewards(const std::string& reward);

private:
    void closeUpCells(std::size_t used);
    std::vector<float> designedX_;  // the cells' places as the scene laid them out
};
