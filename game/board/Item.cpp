/*
 * Loads catalog items from JSON and answers questions about them: their place in a merge chain,
 * their price, their kind, and which chip on the field can produce them. Items of one type form a
 * chain ordered by level, and many tests compare the numeric value of the type, so renumbering
 * ItemType changes the results. Two pieces of progress, the highest level opened per type and the
 * drop chain position per item, are read from the preferences on first use, then cached, and
 * written through on change.
 */
#include "game/board/Item.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/App.h"
#include "game/board/Chip.h"
#include "game/board/ItemsController.h"
#include "game/core/SaveController.h"
#include "game/economy/Currency.h"
#include "game/progression/DailyTask.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"

void Item::fromJson(Item& item, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "id", item.id);
    in.field(j, "type", item.type);
    in.field(j, "level", item.level);
    in.field(j, "title", item.title);
    in.field(j, "icon", item.icon);
    in.field(j, "desc", item.desc);
    in.field(j, "categoryTitle", item.categoryTitle);
    in.field(j, "categoryDesc", item.categoryDesc);
    in.field(j, "count", item.count);
    in.field(j, "expOnMerge", item.expOnMerge);
    in.field(j, "difficulty", item.difficulty);
    in.field(j, "bubblePrice", item.bubblePrice);
    in.field(j, "mayChipSaleAd", item.mayChipSaleAd);
    in.field(j, "mayLevelUpAd", item.mayLevelUpAd);
    in.field(j, "maySplitAd", item.maySplitAd);
    in.field(j, "mayBubbleAd", item.mayBubbleAd);
    in.field(j, "isSource", item.isSource);
    in.field(j, "dropsCount", item.dropsCount);
    in.field(j, "rechargeDuration", item.rechargeDuration);
    in.field(j, "iterations", item.iterations);
    in.field(j, "speedUpPriceCoef", item.speedUpPriceCoef);
    in.field(j, "isEnergySpending", item.isEnergySpending);
    in.field(j, "isStartingRecharge", item.isStartingRecharge);
    in.field(j, "removeAfterDroppingAllItems", item.removeAfterDroppingAllItems);
    // Other items are held by pointer, so a drop or a leftover is the catalog entry itself and can
    // be compared by address.
    item.itemAfterRemoving = in.ref<Item>(j, "itemAfterRemoving");
    item.drops = in.records<ItemPercent>(j, "drops");
    item.hardDropChain = in.refs<Item>(j, "hardDropChain");
    in.field(j, "isShopHotSale", item.isShopHotSale);
    in.field(j, "shopGemsPrice", item.shopGemsPrice);
    in.field(j, "shopCoinsPrice", item.shopCoinsPrice);
    in.field(j, "shopHotSaleCount", item.shopHotSaleCount);
    in.field(j, "shopHotSaleRate", item.shopHotSaleRate);
    in.field(j, "rewardType", item.rewardType);
    in.field(j, "rewardValue", item.rewardValue);
}

// Null at the top of the chain, which the bar reads as maximum level and the level-up reward as
// nothing to do.
Item* Item::next() const {
    for (Item* other : ItemsController::items())
        if (other && other->type == type && other->level == level + 1) return other;
    return nullptr;
}

int Item::cost() const {
    if (level <= 0) return 0;
    // Levels 1, 2 and 3 cost 1, 2 and 4.
    if (level <= 3) return 1 << (level - 1);
    // the power is truncated to an integer before the multiplication; levels no content reaches
    // saturate instead of overflowing
    double power = std::trunc(std::pow(2.0, level - 3));
    // Level 4 costs 6 * 2 = 12 and level 5 costs 24. Level 31 still fits an int at 1610612736;
    // level 32 would be 3221225472 and is capped. The product stays a double so that the
    // comparison comes before the cast.
    double price = 6.0 * power;
    if (price >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(price);
}

// The board's bar offers no sale for these.
bool Item::consumable() const {
    return Currency::hasCounter(type) || type == ItemType::GoldenStar || type == ItemType::TournamentCup;
}

bool Item::isCurrency(ItemType type) {
    // Works on the type passed in, not on an item, so it can be asked without one.
    int v = static_cast<int>(type);
    return (v >= 10 && v <= 13) || type == ItemType::GoldenStar || (v >= 999 && v <= 1004);
}

bool Item::isChest() const {
    return type == ItemType::BrownChest || type == ItemType::FancyChest || type == ItemType::TutorialChest ||
           type == ItemType::TutorialFancyChest;
}

bool Item::isBooster() const {
    return type == ItemType::BoosterAccelerator || type == ItemType::BoosterDuplicator;
}

bool Item::isEventItem() const {
    int v = static_cast<int>(type);
    // Main field items lie below 200, so the value 200 itself belongs to neither group.
    return v >= 201 && v <= 216;
}

bool Item::isMainFieldItem() const { return static_cast<int>(type) < 200 && !isBooster(); }

int Item::maxLevelOpened() const {
    auto& levels = ItemsController::maxOpenedLevels();
    // Shared by all items of the type, whatever their level. A type with nothing stored reads as
    // 0, and that too is cached.
    if (auto it = levels.find(type); it != levels.end()) return it->second;
    int stored = engine::App::current().prefs().GetInt("CHIP_" + ItemTypeNames::ToString(type) + "_MAX_LEVEL", 0);
    levels[type] = stored;
    return stored;
}

void Item::maxLevelOpened(int value) const {
    // Stored as given, without comparing it to the old value: the caller has to make sure it is a
    // new maximum. The key must match the one the getter reads.
    ItemsController::maxOpenedLevels()[type] = value;
    SaveController::save("CHIP_" + ItemTypeNames::ToString(type) + "_MAX_LEVEL", value);
}

int Item::hardDropChainId() {
    // -1 means not read yet. Unlike the level above, the position is kept per item id, and starts
    // at 0.
    if (hardDropChainId_ == -1)
        hardDropChainId_ = engine::App::current().prefs().GetInt("ITEM_" + id + "_DROP_CHAIN_ID", 0);
    return hardDropChainId_;
}

void Item::hardDropChainId(int position) {
    SaveController::save("ITEM_" + id + "_DROP_CHAIN_ID", position);
    hardDropChainId_ = position;
}

namespace {
bool asks(const Task& task, const Item* item) {
    // Compares addresses: the task row must point to this very catalog entry, and another level of
    // the same type does not match.
    return std::any_of(task.itemsCount.begin(), task.itemsCount.end(),
                       [item](const ItemCount& row) { return row.item == item; });
}
}  // namespace

bool Item::inActiveTask() const {
    for (Task* task : TasksController::activeTasks())
        if (task && asks(*task, this)) return true;
    // Daily tasks come as a full list and need their own active test, which the first list does
    // not.
    for (DailyTask* task : TasksController::dailyTasks())
        if (task && task->active() && asks(*task, this)) return true;
    return false;
}

bool Item::dropsType(ItemType sought) const {
    // Only the type counts, not the level of the drop; rows without an item are skipped.
    return std::any_of(drops.begin(), drops.end(),
                       [sought](const ItemPercent& row) { return row.item && row.item->type == sought; });
}

bool Item::isChestLike() const {
    int v = static_cast<int>(type);
    // The range test needs SimpleChest1 to SimpleChest4 to stay consecutive in the enum.
    return isChest() || (v >= static_cast<int>(ItemType::SimpleChest1) && v <= static_cast<int>(ItemType::SimpleChest4)) ||
           type == ItemType::Gift;
}

// Three passes from best to worst, each returning the first chip in list order that fits. A later
// pass runs only when the earlier ones found nothing.
Chip* Item::getSourceOnField(const Item* sought) {
    if (!sought) return nullptr;
    const ItemType type = sought->type;
    // a snapshot: reading a chip's cover may mark its item found and refresh badges
    const std::vector<engine::Ref<Chip>> chips = ItemsController::chips();
    auto first = [&chips](auto&& passes) -> Chip* {
        for (const auto& ref : chips) {
            Chip* chip = ref.get();
            if (chip && chip->item && passes(*chip, *chip->item)) return chip;
        }
        return nullptr;
    };
    // Best is an uncovered source that can drop the type right now; chests and gifts are left out.
    if (Chip* ready = first([type](Chip& c, const Item& it) {
            return !it.isChestLike() && it.isSource && c.trash() == 0 && c.dropAvailable() && it.dropsType(type) &&
                   c.inField();
        }))
        return ready;
    // Next comes a chip that turns into the wanted type once it has dropped everything.
    if (Chip* leftover = first([type](Chip& c, const Item& it) {
            return it.removeAfterDroppingAllItems && c.trash() == 0 && it.itemAfterRemoving &&
                   it.itemAfterRemoving->type == type && c.inField();
        }))
        return leftover;
    // Last, any uncovered source of the type, even a recharging one or a chest; null if there is
    // none.
    return first([type](Chip& c, const Item& it) {
        return it.isSource && c.trash() == 0 && it.dropsType(type) && c.inField();
    });
}
