/*
 * Builds the table through which scripts create, read and change board items. The entries capture
 * nothing and find their item through Self on each call, so the table holds no item state. Plain
 * members are read and assigned as they are, computed values go through the item's accessors, and
 * the kind tests work from the type number at the moment of the read, so changing type can change
 * their answers at once.
 */
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/scripting/WrapSupport.h"
#include "game/scripting/Wrappers.h"

namespace {

using namespace wrap;

// The four kind tests read the type here, as scripts were promised, and agree with the item's own.
int typeOf(Call& c) {
    // The enum becomes an int so that it can be compared with bare numbers, including values that
    // have no enumerator.
    return static_cast<int>(c.Self<Item>()->type);
}

// A field read and written as itself.
#define ITEM_FIELD(t, key, field, Type)                                             \
    (t).properties[key] = {false, [](Call& c) { c.Return(c.Self<Item>()->field); }, \
                           [](Call& c) { c.Self<Item>()->field = c.Arg<Type>(0); }}

}  // namespace

engine::script::MemberTable Item_Wrap::GetRegisterInfo() {
    MemberTable t;
    t.constructor = [](Call& c) { c.ReturnOwned(std::make_unique<Item>()); };
    t.methods[{"getSourceOnField", true}] = [](Call& c) {
        c.Return(Item::getSourceOnField(c.Arg<Item*>(0)));
    };

    t.properties["next"] = {false, [](Call& c) { c.Return(c.Self<Item>()->next()); }, nullptr};
    t.properties["consumable"] = {false, [](Call& c) { c.Return(c.Self<Item>()->consumable()); }, nullptr};
    t.properties["cost"] = {false, [](Call& c) { c.Return(c.Self<Item>()->cost()); }, nullptr};
    // Getter and setter share one name in C++: without an argument it reads, with one it writes.
    t.properties["maxLevelOpened"] = {false, [](Call& c) { c.Return(c.Self<Item>()->maxLevelOpened()); },
                                      [](Call& c) { c.Self<Item>()->maxLevelOpened(c.Arg<int>(0)); }};
    t.properties["inActiveTask"] = {false, [](Call& c) { c.Return(c.Self<Item>()->inActiveTask()); },
                                    nullptr};
    t.properties["hardDropChainId"] = {false, [](Call& c) { c.Return(c.Self<Item>()->hardDropChainId()); },
                                       [](Call& c) { c.Self<Item>()->hardDropChainId(c.Arg<int>(0)); }};
    t.properties["isChest"] = {false,
                               [](Call& c) {
                                   const int type = typeOf(c);
                                   // The numbers form two separate pairs, not a range: 8 and 33
                                   // are chests, 9 and 32 are not.
                                   c.Return(type == 7 || type == 8 || type == 33 || type == 34);
                               },
                               nullptr};
    t.properties["isBooster"] = {false,
                                 [](Call& c) {
                                     const int type = typeOf(c);
                                     // isMainFieldItem below excludes the same two numbers, so a
                                     // change here has to be made there as well.
                                     c.Return(type == 42 || type == 43);
                                 },
                                 nullptr};
    t.properties["isEventItem"] = {false,
                                   [](Call& c) {
                                       const int type = typeOf(c);
                                       // Both ends are included: 201 and 216 pass, 200 and 217
                                       // don't.
                                       c.Return(type >= 201 && type <= 216);
                                   },
                                   nullptr};
    t.properties["isMainFieldItem"] = {false,
                                       [](Call& c) {
                                           const int type = typeOf(c);
                                           // The kinds overlap: a chest of type 7 passes here too.
                                           // Type 42 fails as a booster, and 200 is neither this
                                           // nor an event item. There is no lower bound, so 0 and
                                           // negative numbers pass.
                                           c.Return(type < 200 && type != 42 && type != 43);
                                       },
                                       nullptr};
    // The macro pastes the member's name into both functions, so they need no capture. Its last
    // argument is the type that the script's value is converted to before it is assigned.
    ITEM_FIELD(t, "id", id, std::string);
    ITEM_FIELD(t, "type", type, ItemType);  // any number, unchecked
    ITEM_FIELD(t, "level", level, int);
    ITEM_FIELD(t, "title", title, std::string);
    ITEM_FIELD(t, "icon", icon, std::string);
    ITEM_FIELD(t, "desc", desc, std::string);
    ITEM_FIELD(t, "categoryTitle", categoryTitle, std::string);
    ITEM_FIELD(t, "categoryDesc", categoryDesc, std::string);
    ITEM_FIELD(t, "count", count, int);
    ITEM_FIELD(t, "expOnMerge", expOnMerge, bool);
    ITEM_FIELD(t, "difficulty", difficulty, int);
    ITEM_FIELD(t, "bubblePrice", bubblePrice, int);
    ITEM_FIELD(t, "mayChipSaleAd", mayChipSaleAd, bool);
    ITEM_FIELD(t, "mayLevelUpAd", mayLevelUpAd, bool);
    ITEM_FIELD(t, "maySplitAd", maySplitAd, bool);
    ITEM_FIELD(t, "mayBubbleAd", mayBubbleAd, bool);
    ITEM_FIELD(t, "isSource", isSource, bool);
    ITEM_FIELD(t, "dropsCount", dropsCount, int);
    ITEM_FIELD(t, "rechargeDuration", rechargeDuration, int);
    ITEM_FIELD(t, "iterations", iterations, int);
    ITEM_FIELD(t, "speedUpPriceCoef", speedUpPriceCoef, float);
    ITEM_FIELD(t, "isEnergySpending", isEnergySpending, bool);
    ITEM_FIELD(t, "isStartingRecharge", isStartingRecharge, bool);
    ITEM_FIELD(t, "removeAfterDroppingAllItems", removeAfterDroppingAllItems, bool);
    ITEM_FIELD(t, "itemAfterRemoving", itemAfterRemoving, Item*);
    ITEM_FIELD(t, "isShopHotSale", isShopHotSale, bool);
    ITEM_FIELD(t, "shopGemsPrice", shopGemsPrice, int);
    ITEM_FIELD(t, "shopCoinsPrice", shopCoinsPrice, int);
    ITEM_FIELD(t, "shopHotSaleCount", shopHotSaleCount, int);
    ITEM_FIELD(t, "shopHotSaleRate", shopHotSaleRate, int);
    // This entry is written out because its getter uses ReturnShared where the macro would use
    // Return. Assigning replaces the whole list, so references to its former elements no longer
    // hold.
    t.properties["drops"] = {false, [](Call& c) { c.ReturnShared(c.Self<Item>()->drops); },
                             [](Call& c) { c.Self<Item>()->drops = c.Arg<std::vector<ItemPercent>>(0); }};
    // The list is replaced with bare item pointers; doing so neither copies nor destroys an item.
    t.properties["hardDropChain"] = {
        false, [](Call& c) { c.ReturnShared(c.Self<Item>()->hardDropChain); },
        [](Call& c) { c.Self<Item>()->hardDropChain = c.Arg<std::vector<Item*>>(0); }};
    return t;
}
