/*
 * Keeps the item catalog, the discovery state of its items and the stored list of chip ids. The
 * catalog, chips and ids live in state shared between controllers, while the discovery bits belong
 * to the instance and are read from the settings in Awake. Opening an item sets one bit and taking
 * its reward sets another, and each change is written to memory and the settings together. Rewards
 * are paid one at a time by PutReward, or together by PutAllRewards once its window is taken.
 */
#include "game/board/ItemsController.h"

#include <algorithm>
#include <limits>

#include "engine/assets/DataAssets.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/core/SaveController.h"
#include "game/economy/Currency.h"
#include "game/ui/Badge.h"
#include "game/ui/BaseSprite.h"
#include "game/ui/RewardUI.h"

namespace {

constexpr const char* kChipsIdsKey = "CHIPS_IDS";
// The item's id is part of the key, so changing an id loses the discovery state stored for it.
std::string stateKey(const Item* item) { return "CHIPS_STATE_" + item->id; }

// Empty pieces are kept: "a,,b" gives three pieces, and an empty text gives one empty piece, not
// an empty list.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        auto end = text.find(separator, start);
        out.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

// Only the upper end is limited; the sums are kept in long long so that they can pass the int
// range before this.
int clampToInt(long long v) { return static_cast<int>(std::min<long long>(v, std::numeric_limits<int>::max())); }

// Items of equal level keep their catalog order.
std::vector<Item*> byLevel(std::vector<Item*> items) {
    std::stable_sort(items.begin(), items.end(), [](const Item* a, const Item* b) { return a->level < b->level; });
    return items;
}

}  // namespace

ItemsController* ItemsController::instance() { return s().instance.get(); }
std::vector<Item*>& ItemsController::items() { return s().items; }
std::vector<engine::Ref<Chip>>& ItemsController::chips() { return s().chips; }
std::map<ItemType, int>& ItemsController::maxOpenedLevels() { return s().maxOpenedLevels; }

// Reads the stored ids on first use, so the list can be asked for before Awake has run.
std::vector<std::string>& ItemsController::chipsIds() {
    if (!s().chipsIdsRead) readChipsIds();
    return s().chipsIds;
}

// The newest controller wins. If another is still alive, its object is destroyed and the shared
// catalog is reused; otherwise the catalog is loaded, regular items first and then event items.
// The chip list starts empty either way.
void ItemsController::Awake() {
    auto& st = s();
    if (ItemsController* earlier = st.instance.get(); earlier && earlier != this) {
        engine::Destroy(earlier->gameObject());
    } else {
        st.items = engine::DataAssets::LoadAll<Item>("Items");
        for (Item* item : engine::DataAssets::LoadAll<Item>("Events/Items/1_Birthday")) st.items.push_back(item);
    }
    st.instance = this;
    st.chips.clear();
    readChipsIds();
    auto& prefs = engine::App::current().prefs();
    // The bits are looked up by item pointer, so this has to come after the catalog is filled. An
    // item with nothing stored starts at 0.
    ItemStates.clear();
    for (Item* item : st.items) ItemStates[item] = prefs.GetInt(stateKey(item), 0);
}

std::vector<Item*> ItemsController::GetSameTypeByItem(ItemType type) {
    std::vector<Item*> out;
    for (Item* item : items())
        if (item->type == type) out.push_back(item);
    return byLevel(std::move(out));
}

// Relies on the four simple chest types having consecutive values, 27 to 30.
std::vector<Item*> ItemsController::GetSimpleChest() {
    std::vector<Item*> out;
    for (Item* item : items()) {
        int v = static_cast<int>(item->type);
        if (v >= static_cast<int>(ItemType::SimpleChest1) && v <= static_cast<int>(ItemType::SimpleChest4))
            out.push_back(item);
    }
    return byLevel(std::move(out));
}

Item* ItemsController::GetItemByID(std::string_view id) {
    for (Item* item : items())
        if (item->id == id) return item;
    return nullptr;
}

// The result has one entry per piece, in the order given, with null for an id the catalog lacks.
// Callers must expect null entries.
std::vector<Item*> ItemsController::GetItemsByIDs(std::string_view ids) {
    std::vector<Item*> out;
    for (const auto& piece : split(ids, ';')) out.push_back(GetItemByID(piece));
    return out;
}

std::optional<std::string> ItemsController::GetEnumName(int num) {
    auto name = ItemTypeNames::Name(num);
    return name ? std::optional<std::string>(std::string(*name)) : std::nullopt;
}

// Besides the four kinds named here, the tournament and event board values 199 to 216 and the
// currencies 999 to 1004 are left out. Coin, Gem, Energy and Exp, at 10 to 13, pass.
bool ItemsController::InBook(ItemType itemType) {
    const int v = static_cast<int>(itemType);
    if (itemType == ItemType::BrownChest || itemType == ItemType::TutorialFancyChest || itemType == ItemType::Gift ||
        itemType == ItemType::GoldenStar)
        return false;
    return !(v >= 199 && v <= 216) && !(v >= 999 && v <= 1004);
}

// Null and items outside the catalog count as never opened.
int ItemsController::state(const Item* item) const {
    if (!item) return 0;
    auto it = ItemStates.find(item);
    return it == ItemStates.end() ? 0 : it->second;
}

void ItemsController::setState(const Item* item, int value) {
    ItemStates[item] = value;
    SaveController::save(stateKey(item), value);
}

bool ItemsController::IsItemOpened(const Item* item) const { return (state(item) & ITEM_OPENED) != 0; }
bool ItemsController::IsItemReward(const Item* item) const { return (state(item) & ITEM_REWARD) != 0; }

// An item already open returns early, which spares a save and a badge update.
void ItemsController::SetItemOpened(const Item* item) {
    if (!item) return;
    const int old = state(item);
    if ((old | ITEM_OPENED) == old) return;
    setState(item, old | ITEM_OPENED);
    Badge::updateView(BadgeType::Book);
}

void ItemsController::SetItemReward(const Item* item) {
    if (!item) return;
    const int old = state(item);
    if ((old | ITEM_REWARD) == old) return;
    setState(item, old | ITEM_REWARD);
}

// The state is compared as a whole, not by bit: an unopened item has no bits, and one already paid
// has the reward bit as well, so neither equals ITEM_OPENED.
bool ItemsController::CanGetReward(const Item* item, int state) {
    return item && item->rewardValue > 0 && state == ITEM_OPENED;
}

bool ItemsController::CanGetReward(const Item* item) const { return CanGetReward(item, state(item)); }

bool ItemsController::PutReward(const Item* item) {
    if (!CanGetReward(item)) return false;
    // The reward bit is set before the currency is added, so another call for the same item fails
    // the check above.
    SetItemReward(item);
    Currency::Add(item->rewardType == Item::RewardType::Gem ? ItemType::Gem : ItemType::Coin, item->rewardValue,
                  "AchievementReward", false);
    Badge::updateView(BadgeType::All);
    return true;
}

// Adds up the waiting rewards and shows them in one window; nothing is paid until the window is
// taken. With no coins or gems to give, no window opens and the callback is not run.
void ItemsController::PutAllRewards(std::function<void()> callback) {
    std::vector<const Item*> collected;
    long long coins = 0, gems = 0;
    for (Item* item : items()) {
        if (state(item) != ITEM_OPENED) continue;
        collected.push_back(item);
        (item->rewardType == Item::RewardType::Gem ? gems : coins) += item->rewardValue;
    }
    if (coins <= 0 && gems <= 0) return;
    const int coinTotal = clampToInt(coins), gemTotal = clampToInt(gems);
    // What is paid is what is still waiting when the player takes the window: a second window opened
    // meanwhile, or a reward taken on its own, is not paid again.
    auto onTaken = [collected = std::move(collected), callback = std::move(callback)] {
        // If the window promised 50 coins for items worth 20 and 30, and the 20 was taken on its
        // own meanwhile, only 30 is added here.
        auto& prefs = engine::App::current().prefs();
        long long coinsNow = 0, gemsNow = 0;
        for (const Item* item : collected) {
            // the window may outlive this scene: the catalog of the moment keeps the bits
            auto* catalog = instance();
            // Without a live controller the state comes straight from the settings, and the reward
            // bit is written back there under the same key.
            const int now = catalog ? catalog->state(item) : prefs.GetInt(stateKey(item), 0);
            if (now != ITEM_OPENED) continue;
            (item->rewardType == Item::RewardType::Gem ? gemsNow : coinsNow) += item->rewardValue;
            if (catalog)
                catalog->SetItemReward(item);
            else
                SaveController::save(stateKey(item), now | ITEM_REWARD);
        }
        Currency::Add(ItemType::Coin, clampToInt(coinsNow), "", false);
        Currency::Add(ItemType::Gem, clampToInt(gemsNow), "", false);
        Badge::updateView(BadgeType::All);
        if (callback) callback();
    };
    BaseSprite::Show<RewardUI>(coinTotal, gemTotal, std::move(onTaken));
}

void ItemsController::readChipsIds() {
    s().chipsIds = split(engine::App::current().prefs().GetString(kChipsIdsKey, ""), ',');
    s().chipsIdsRead = true;
}

// Joins the ids with the comma that readChipsIds splits on, so an id must not contain one.
void ItemsController::storeChipsIds() {
    std::string text;
    const auto& ids = s().chipsIds;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += ',';
        text += ids[i];
    }
    SaveController::save(kChipsIdsKey, text);
}

void ItemsController::saveChipsIds(int id) { saveChipsIds(std::to_string(id)); }

// Goes through chipsIds() so that the stored ids are read before the new one is added; otherwise
// saving would overwrite them. Duplicates are kept.
void ItemsController::saveChipsIds(const std::string& id) {
    chipsIds().push_back(id);
    storeChipsIds();
}

void ItemsController::removeChipsIds(int id) { removeChipsIds(std::to_string(id)); }

void ItemsController::removeChipsIds(const std::string& id) {
    auto& ids = chipsIds();
    // Only the first match goes, so an id stored twice needs two removals. The list is saved even
    // when nothing matched.
    if (auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) ids.erase(it);
    storeChipsIds();
}

void ItemsController::sourceFindHelperAnim() {
    engine::GameObject* arrow = sourceFindHelper.get();
    if (!arrow) return;
    // a new pulse starts over rather than fighting the one still running
    engine::Tween::KillAll(arrow);
    arrow->SetActive(true);
    arrow->transform().localScale = {1, 1, 1};
    constexpr float kStep = 0.7f;
    const float targets[] = {1.5f, 1.0f, 1.5f, 1.0f};
    engine::TweenHandle last;
    // The four steps are queued by delay, at 0, 0.7, 1.4 and 2.1 seconds, so the arrow swells
    // twice and the last step ends at 2.8 seconds. Only that last one hides the arrow.
    for (int i = 0; i < 4; ++i)
        last = engine::Tween::Scale(arrow, targets[i], kStep).SetEase(engine::Ease::InOutQuad).SetDelay(kStep * i);
    // The arrow may be gone by the time the pulse ends, so the callback looks it up again through
    // a reference.
    engine::Ref<engine::GameObject> ref = arrow;
    last.OnComplete([ref] {
        if (auto* a = ref.get()) a->SetActive(false);
    });
}
