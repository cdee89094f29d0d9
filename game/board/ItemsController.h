#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/board/ItemType.h"

class Chip;
class Item;
struct ItemsConfig;

// The item catalog of the main scene: every Item in load order, the live chips, the saved chip ids, and
// each item's discovered and reward-taken bits. Lookups walk the catalog in load order and take the
// first match (the regular folder before the event folder); there is no fallback item.
class ItemsController : public engine::Behaviour {
public:
    friend struct ItemsController_Wrap;  // scripts read and write what the class keeps to itself

    static constexpr int ITEM_OPENED = 1;  // state bit: discovered
    static constexpr int ITEM_REWARD = 2;  // state bit: discovery reward taken

    static ItemsController* instance();
    // The catalog, in load order. Empty until the first catalog component comes up.
    static std::vector<Item*>& items();
    // Every live chip, board and inventory; the chips add and remove themselves.
    static std::vector<engine::Ref<Chip>>& chips();
    // The saved chips' ids, mirrored to "CHIPS_IDS". A first run holds one empty entry, which readers
    // skip and which stays (the stored text then begins with ",").
    static std::vector<std::string>& chipsIds();
    // Cache of the highest level reached per type.
    static std::map<ItemType, int>& maxOpenedLevels();

    // Editor-set.
    engine::Ref<engine::GameObject> chipPrefab;
    engine::Ref<engine::GameObject> shinePS;
    engine::Ref<engine::GameObject> energyPS;
    engine::Ref<engine::GameObject> chestPS;
    engine::Ref<engine::GameObject> boosterPS;
    engine::Ref<engine::GameObject> sourceFindHelper;  // the pulsing arrow that marks a source
    engine::Ref<engine::GameObject> TapText;
    ItemsConfig* itemsConfig = nullptr;
    engine::Ref<engine::GameObject> gridDebug;

    // The state bits of every catalog item, read at start.
    std::unordered_map<const Item*, int> ItemStates;

    void Awake() override;

    // Every catalog item of the type by level, ties in catalog order.
    static std::vector<Item*> GetSameTypeByItem(ItemType type);
    // Every simple chest (SimpleChest1 to SimpleChest4) by level, ties in catalog order.
    static std::vector<Item*> GetSimpleChest();
    // One entry per ";"-separated piece: the first item of that id, none for a piece without one.
    static std::vector<Item*> GetItemsByIDs(std::string_view ids);
    // The first catalog item of that id, none without one.
    static Item* GetItemByID(std::string_view id);
    static std::optional<std::string> GetEnumName(int num);
    static bool InBook(ItemType itemType);

    bool IsItemOpened(const Item* item) const;
    bool IsItemReward(const Item* item) const;
    void SetItemOpened(const Item* item);
    void SetItemReward(const Item* item);
    // A discovery reward is waiting: there is one, the item is discovered and its reward not taken.
    bool CanGetReward(const Item* item) const;
    static bool CanGetReward(const Item* item, int state);
    // Pays one discovery reward; whether it was paid.
    bool PutReward(const Item* item);
    // Opens the coin-and-gem reward window with every waiting discovery reward; they are paid when the
    // player takes the window, and callback runs then. Nothing to pay: no window, no callback.
    void PutAllRewards(std::function<void()> callback = nullptr);

    static void saveChipsIds(int id);
    static void saveChipsIds(const std::string& id);
    static void removeChipsIds(int id);
    static void removeChipsIds(const std::string& id);

    // Pulses the source-marking arrow; the caller has moved it onto the source first.
    void sourceFindHelperAnim();

private:
    int state(const Item* item) const;
    void setState(const Item* item, int value);
    static void storeChipsIds();
    static void readChipsIds();

    struct State {
        engine::Ref<ItemsController> instance;
        std::vector<Item*> items;
        std::vector<engine::Ref<Chip>> chips;
        std::vector<std::string> chipsIds;
        bool chipsIdsRead = false;
        std::map<ItemType, int> maxOpenedLevels;
    };
    static State& s() { return engine::App::statics<State>(); }
};
