#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// One slot of the shop with its stock and, for a sale slot, the units still sold for an ad or for
// coins. The counters are stored under "SHOP_ITEM_" + the object's name, so slot names are unique.
class ShopItem : public engine::Behaviour {
public:
    // Editor-set.
    int count = 0;  // the stock each day starts with
    engine::Ref<engine::Text> leftText;
    engine::Ref<engine::GameObject> priceButton;
    engine::Ref<engine::GameObject> adButton;
    engine::Ref<engine::GameObject> badge;  // may be missing

    // −1 until set: never stocked, so out of stock.
    int left();
    void left(int value);
    int forAd();
    void forAd(int value);
    int forCoins();
    void forCoins(int value);

    void updateView();
    // The day's stock again; the slot's daily timer calls it.
    void setDefaultCounts();
    // A sale slot: its parent is one of the two sale shelves.
    bool inSale() const;

    void Start() override;
    void OnEnable() override;

private:
    void updateLeftText();
    int read(int& cache, const char* suffix, int fallback);
    void write(int& cache, const char* suffix, int value);
    int left_ = -2, forAd_ = -2, forCoins_ = -2;  // -2: not read yet
};
