#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/DateTime.h"
#include "game/board/ItemType.h"

class Item;
class ShopItem;

// The shop's shared ways in and its soft-currency products.
class ShopController {
public:
    // Opens the shop: the event shop while the player is inside the event, else the shop. A frame later
    // it scrolls in half a second to the section named `where` ("Gems", "Coins", ...) when it has one,
    // else to its top.
    static void showShop(const std::string& where = "");
    // Short of gems or coins: says so and opens the shop on the section that sells them. Nothing is
    // spent.
    static void notEnough(ItemType currency);
    // The spend of a shop purchase, refused (with notEnough) when the balance does not cover it.
    static bool spend(ItemType currency, int price, const std::string& src, const Item* item = nullptr);

    // 10 energy for a watched ad; tr is the product's slot, whose "Icon" the reward popup shows.
    static void showAdEnergy10(engine::GameObject* tr);
    // Plays a rewarded ad of the placement and runs reward once it was watched. A tap while a video
    // plays starts nothing and keeps the reward of the video that plays.
    static void watchAd(const std::string& placement, std::function<void()> reward);

    // Stacks the shown sections of the shop's list from its top in sibling order and fits the list to
    // them, so that a section hidden (its video not ready) leaves no gap. A section is any child.
    static void layoutSections(engine::GameObject* content);

    // The reward popup with a copy of icon (when given) and the count.
    static void showReward(engine::GameObject* icon, int count);
    static void purchaseSound();

    // ---- the board-item and booster sales ----
    // The six chips-sale slots and the two booster slots, in slot order; set by the scene.
    static engine::Ref<engine::GameObject>& chipsSaleContent();
    static engine::Ref<engine::GameObject>& boostersSaleContent();
    // "chip" while a chips-sale slot is bought, "boost" while a booster slot is, else "".
    static const std::string& buyFlag();

    // The daily timers of the two sales: each rolls its sale at the local midnight, also when the game
    // was closed over it.
    static void startSaleTimers();
    static void startNewChipsSale();
    static void startNewBoostersSale();
    static void endChipsSale();
    static void endBoostersSale();
    static void updateViewChipsSale();
    static void updateViewBoostersSale();
    static void buyChipsSale(engine::GameObject* tr);
    static void buyBoostersSale(engine::GameObject* tr);
    static void buyItem(Item* item, engine::GameObject* tr);
    // The reward popup, then the storage queue.
    static void addItem(Item* item, int count = 1);
    static void itemInfoShow(engine::GameObject* tr);

    // The chips sale's refresh: for 50 gems, or for an ad once the cool-down passed.
    static bool chipsSaleAdRefreshReady();
    static void chipsSaleRefreshClick();
    static void chipsSaleRefreshAdClick();
    static engine::DateTime chipsSaleRefreshDate();
    static void chipsSaleRefreshDate(engine::DateTime value);
    // Raised after a sale was rolled, so the refresh buttons follow.
    static engine::Event<>& SaleRolled();

    // ---- the daily products ----
    static void showAdPiggy(engine::GameObject* tr);
    static void showAd2Gems(engine::GameObject* tr);
    static void buyEnergyPack(engine::GameObject* tr);
    // The slots whose stock each day refills.
    static std::vector<engine::Ref<ShopItem>>& dailyItems();
    // The three daily slots of the shop's badge; set by the scene.
    static engine::Ref<ShopItem>& piggyShopItem();
    static engine::Ref<ShopItem>& energyPackShopItem();
    static engine::Ref<ShopItem>& gems2ShopItem();
    // What the shop's badge counts: the daily slots still in stock, none inside the event room.
    static int freeItemsLeft();

private:
    static void buySlot(const char* idsKey, const char* flag, engine::GameObject* tr);
    struct State {
        engine::Ref<engine::GameObject> chipsSaleContent, boostersSaleContent;
        std::string buyFlag;
        engine::DateTime refreshDate = engine::DateTime::MinValue;  // MinValue: not read yet
        engine::Event<> saleRolled;
        std::vector<engine::Ref<ShopItem>> dailyItems;
        engine::Ref<ShopItem> piggy, energyPack, gems2;
        engine::Subscription chipsEnd, boostersEnd, dailyEnd;
    };
    static State& s() { return engine::App::statics<State>(); }
};
