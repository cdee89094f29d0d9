// The shop's board-item and booster sales and its daily products.
#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/board/Item.h"
#include "game/board/ItemExtensions.h"
#include "game/board/ItemsController.h"
#include "game/board/StorageController.h"
#include "game/core/SaveController.h"
#include "game/core/Timer.h"
#include "game/core/TimerController.h"
#include "game/economy/Currency.h"
#include "game/economy/ShopController.h"
#include "game/economy/ShopItem.h"
#include "game/liveops/EventController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/SDKManager.h"
#include "game/ui/Badge.h"
#include "game/ui/RewardPopup.h"
#include "game/ui/UIController.h"

namespace {

// Each key holds a comma-joined list of item ids in shelf order: the first id belongs to the first
// slot. Drawing, stocking and buying all rely on that order.
constexpr const char* kChipsIds = "CHIPS_SALE_IDS";
constexpr const char* kBoostersIds = "BOOSTERS_SALE_IDS";
constexpr int kChipsSlots = 6;
constexpr int kRefreshGems = 50;
constexpr int kDay = 24 * 3600;

// The sales draw from a source of their own, so that rolling one leaves the board's drops as they
// would have come. Seeded from the clock at the first roll of the run.
int saleRandom(int min, int max) {
    struct Source {
        std::mt19937 gen;
        bool seeded = false;
    };
    Source& src = engine::App::statics<Source>();
    if (!src.seeded) {
        const auto ticks = static_cast<std::uint64_t>(engine::Clocks::UtcNow().Ticks());
        // The seed takes 32 bits, so the high half of the ticks is folded into the low half
        // instead of being cut off.
        src.gen.seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
        src.seeded = true;
    }
    // The upper bound is exclusive: saleRandom(0, 6) gives 0 to 5. An empty range returns min,
    // since the distribution below needs its lower bound not to exceed its upper one.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(src.gen);
}

// Keeps empty fields, so positions stay true: "a,,b" gives three entries. An empty text gives one
// empty entry, not an empty list, so callers can't test for a missing sale with empty().
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(',', start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

// The inverse of split as long as no id contains a comma.
std::string join(const std::vector<std::string>& ids) {
    std::string out;
    for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + ids[i];
    return out;
}

std::string stored(const char* key) {
    return engine::App::current().prefs().GetString(key, "");
}

// The slots of a shelf in child order.
std::vector<ShopItem*> slots(engine::GameObject* content) {
    std::vector<ShopItem*> out;
    if (!content) return out;
    for (const auto& child : content->children())
        if (auto* slot = child->GetComponent<ShopItem>()) out.push_back(slot);
    return out;
}

// Counts all children, whereas slots() skips those without a ShopItem. The shelves must therefore
// hold their slots first with nothing between them, or buySlot would sell another item than
// showSale drew there.
int siblingIndex(engine::GameObject* tr) {
    engine::GameObject* parent = tr ? tr->parent() : nullptr;
    if (!parent) return -1;
    const auto& children = parent->children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == tr) return static_cast<int>(i);
    return -1;
}

Item* firstOfTypeAtLevel(ItemType type, int level) {
    for (Item* item : ItemsController::items())
        if (item && item->type == type && item->level == level) return item;
    return nullptr;
}

// Ignores null and keeps the order of first insertion. The search is linear, which suits the short
// lists built here.
void addOnce(std::vector<Item*>& list, Item* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// What the next story tasks ask for, their sources and the lower levels of both, hot-sale items only;
// every hot-sale item when that leaves five or fewer.
std::vector<Item*> chipsCandidates() {
    const std::vector<Task*>& tasks = TasksController::tasks();
    // The index of the first active task, or -1 when none is active.
    int r = -1;
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i] && tasks[i]->active()) {
            r = static_cast<int>(i);
            break;
        }
    const int total = static_cast<int>(tasks.size());
    // The window is 20 tasks from the active one, but starts at the first task when none is active
    // or the active one is among the last 25. With 100 tasks, an active one at 60 gives 60 to 79,
    // while one at 80 gives 0 to 19.
    const int from = r >= 0 && r < total - 25 ? r : 0;
    std::vector<Item*> needed;
    for (int i = from; i < std::min(total, from + 20); ++i)
        if (tasks[i])
            for (const ItemCount& line : tasks[i]->itemsCount) addOnce(needed, line.item);

    std::set<ItemType> seen;
    std::vector<Item*> extra;
    for (Item* x : needed) {
        // A source is searched once per item type, for the first needed item of that type; later
        // ones of the type add just their own lower levels.
        if (seen.insert(x->type).second) {
            Item* source = nullptr;
            for (Item* item : ItemsController::items()) {
                if (!item) continue;
                const auto& d = item->drops;
                // The first catalog item that can drop x counts as its source, even if others drop
                // it too.
                if (std::any_of(d.begin(), d.end(), [x](const ItemPercent& p) { return p.item == x; })) {
                    source = item;
                    break;
                }
            }
            if (source) {
                extra.push_back(source);
                for (int l = 1; l < source->level; ++l)
                    if (Item* lower = firstOfTypeAtLevel(x->type, l)) extra.push_back(lower);
            }
        }
        // A needed item of level 4 adds levels 1 to 3 of its type. Repeats in extra do no harm, as
        // addOnce drops them below.
        for (int l = 1; l < x->level; ++l)
            if (Item* lower = firstOfTypeAtLevel(x->type, l)) extra.push_back(lower);
    }
    std::vector<Item*> candidates;
    for (Item* item : needed)
        if (item->isShopHotSale) addOnce(candidates, item);
    for (Item* item : extra)
        if (item->isShopHotSale) addOnce(candidates, item);
    // Five or fewer could not fill the six slots without repeating an item. The whole hot-sale
    // catalog then replaces the list rather than topping it up.
    if (candidates.size() <= 5) {
        candidates.clear();
        for (Item* item : ItemsController::items())
            if (item && item->isShopHotSale) candidates.push_back(item);
    }
    return candidates;
}

// An id that the catalog doesn't hold is left out, so the result can be shorter than the list.
// Unlike chipsCandidates it doesn't look at isShopHotSale.
std::vector<Item*> fixedSale(const std::vector<std::string>& ids) {
    std::vector<Item*> out;
    for (Item* item : ItemsController::items())  // in catalog order
        if (item && std::find(ids.begin(), ids.end(), item->id) != ids.end()) out.push_back(item);
    return out;
}

// A draw weighted by shopHotSaleRate, with negative rates counted as 0. For rates 1, 3, 0 the
// total is 4: r = 0 takes the first item, r = 1 to 3 the second, and the third can't come.
Item* draw(const std::vector<Item*>& pool) {
    int total = 0;
    for (Item* item : pool) total += std::max(0, item->shopHotSaleRate);
    if (pool.empty()) return nullptr;
    // With no weight at all the first item wins, so the order the caller gives the pool decides.
    if (total <= 0) return pool.front();
    const int r = saleRandom(0, total);
    int sum = 0;
    for (Item* item : pool) {
        sum += std::max(0, item->shopHotSaleRate);
        if (sum > r) return item;
    }
    return pool.back();
}

void showSale(engine::GameObject* content, const char* key, std::size_t entries) {
    const std::vector<std::string> ids = split(stored(key));
    // A list too short for the shelf leaves the slots as they look now.
    if (ids.size() < entries) return;
    std::size_t k = 0;
    for (ShopItem* slot : slots(content)) {
        if (k >= ids.size()) break;
        // k moves on even when the id is unknown, so the slots after it keep their own ids.
        Item* item = ItemsController::GetItemByID(ids[k++]);
        if (!item) continue;
        engine::GameObject* go = slot->gameObject();
        if (auto* icon = go->child("Icon/ShopItemIcon"); icon && icon->GetComponent<engine::Image>())
            icon->GetComponent<engine::Image>()->sprite = item->sprite();
        // The currency follows the coin units that remain: a slot with 3 in stock and 1 for coins
        // shows the coin price first and the gem price once that unit is sold.
        const bool coins = slot->forCoins() != 0;
        if (auto* price = go->child("Price/Value/Text"); price && price->GetComponent<engine::Text>())
            price->GetComponent<engine::Text>()->text = std::to_string(coins ? item->shopCoinsPrice : item->shopGemsPrice);
        if (auto* gem = go->child("Price/Value/GemIcon")) gem->SetActive(!coins);
        if (auto* coin = go->child("Price/Value/CoinIcon")) coin->SetActive(slot->forCoins() > 0);
    }
}

// Slots beyond the list, or with an unknown id, get stock 0 and read as out of stock. Set forAd
// and forCoins before calling this, because updateView picks the buttons by forAd.
void stockSlots(engine::GameObject* content, const std::vector<std::string>& ids) {
    std::size_t k = 0;
    for (ShopItem* slot : slots(content)) {
        Item* item = k < ids.size() ? ItemsController::GetItemByID(ids[k]) : nullptr;
        ++k;
        slot->left(item ? item->shopHotSaleCount : 0);
        slot->updateView();
    }
}

void selfShop(const std::string& key, const std::string& value) {
    engine::PublisherSdk::current().sendCustomEvent("self_shop", {{key, value}});
}

// A daily timer that ends at every local midnight; its end action runs once per day, also for a day
// that passed while the game was closed.
Timer* dailyTimer(const std::string& title, std::function<void()> onEnd, engine::Subscription& held) {
    // A timer already registered under this title is reused, so starting the sales again doesn't
    // create a second one.
    Timer* t = TimerController::find(title);
    if (!t) {
        t = TimerController::Create(title, kDay);
        if (!t) return nullptr;
        t->onlyDate = true;
        t->firstDuration = 0;  // the first start rolls at once
    }
    engine::Ref<Timer> ref = t;
    // Subscribed before init below, so that an end raised while the timer is being restored still
    // finds its action.
    held = t->actionEnd.Subscribe([ref, onEnd] {
        if (ref && ref->ticking) return;  // already rolled and restarted for this day
        onEnd();
        // Restarted after the action; from then on the ticking check above turns away a second end
        // for the same day.
        if (ref) ref->startTimer();
    });
    t->init(false);
    return t;
}

}  // namespace

engine::Ref<engine::GameObject>& ShopController::chipsSaleContent() { return s().chipsSaleContent; }
engine::Ref<engine::GameObject>& ShopController::boostersSaleContent() { return s().boostersSaleContent; }
const std::string& ShopController::buyFlag() { return s().buyFlag; }
engine::Event<>& ShopController::SaleRolled() { return s().saleRolled; }
std::vector<engine::Ref<ShopItem>>& ShopController::dailyItems() { return s().dailyItems; }
engine::Ref<ShopItem>& ShopController::piggyShopItem() { return s().piggy; }
engine::Ref<ShopItem>& ShopController::energyPackShopItem() { return s().energyPack; }
engine::Ref<ShopItem>& ShopController::gems2ShopItem() { return s().gems2; }

// Counts slots, not units: a piggy slot with 3 left adds 1, so the result runs from 0 to 3. A slot
// that isn't set adds nothing.
int ShopController::freeItemsLeft() {
    if (EventController::isEvent()) return 0;
    int n = 0;
    for (ShopItem* slot : {s().piggy.get(), s().energyPack.get(), s().gems2.get()}) n += slot && slot->left() >= 1;
    return n;
}

void ShopController::startSaleTimers() {
    dailyTimer("ChipsSale", [] { endChipsSale(); }, s().chipsEnd);
    dailyTimer("BoostersSale", [] { endBoostersSale(); }, s().boostersEnd);
    dailyTimer("ShopDaily", [] {
        for (auto& slot : s().dailyItems)
            if (slot) slot->setDefaultCounts();
    }, s().dailyEnd);
    // When the day's roll has already happened no timer ends here, so the shelves are drawn from
    // the stored ids.
    updateViewChipsSale();
    updateViewBoostersSale();
}

void ShopController::endChipsSale() { startNewChipsSale(); }
void ShopController::endBoostersSale() { startNewBoostersSale(); }

void ShopController::startNewChipsSale() {
    std::vector<Item*> candidates = chipsCandidates();
    std::vector<std::pair<int, Item*>> keyed;
    // A shuffle: each candidate gets a random key and the list is sorted by it. The order matters
    // in draw, which takes the first item of a pool without weights.
    for (Item* item : candidates) keyed.emplace_back(saleRandom(0, 1 << 30), item);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    candidates.clear();
    for (auto& [key, item] : keyed) candidates.push_back(item);

    auto& prefs = engine::App::current().prefs();
    // The first two rolls use set line-ups and the counter then stays at 2, from where the
    // shuffled candidates are used. The loop below still draws from a set line-up by weight, so
    // its order on the shelf varies.
    const int fixedRolls = prefs.GetInt("CHIPS_SALE_COUNT", 0);
    if (fixedRolls == 0) {
        prefs.SetInt("CHIPS_SALE_COUNT", 1);
        candidates = fixedSale({"Drawing_1", "Sewing_2", "Knitting_1", "Drawing_2", "Flower_4", "Tool_3"});
    } else if (fixedRolls == 1) {
        prefs.SetInt("CHIPS_SALE_COUNT", 2);
        candidates = fixedSale({"Drawing_2", "Sewing_4", "Knitting_2", "Drawing_1", "Lamp_1", "Flower_3"});
    }

    const std::vector<ShopItem*> shelf = slots(chipsSaleContent().get());
    std::vector<std::string> ids;
    std::vector<ItemType> picked;
    int adSlots = 0;
    for (int i = 0; i < kChipsSlots && !candidates.empty(); ++i) {
        std::vector<Item*> pool;
        bool coinSlot = false;
        // The first two slots prefer items with a coin price. If none is left, or for later slots,
        // the pool is every remaining candidate and the slot sells for gems or an ad.
        if (i <= 1)
            for (Item* c : candidates)
                if (c->shopCoinsPrice > 0) pool.push_back(c);
        coinSlot = !pool.empty();
        if (!coinSlot) pool = candidates;
        Item* item = draw(pool);
        if (!item) break;
        ids.push_back(item->id);
        // The drawn item leaves the candidates so that it can't fill a second slot. It is sure to
        // be found, as each pool is taken from this list.
        candidates.erase(std::find(candidates.begin(), candidates.end(), item));
        // A shelf with fewer slots than ids is allowed: the id is stored all the same, but there
        // are no counters to set.
        ShopItem* slot = i < static_cast<int>(shelf.size()) ? shelf[static_cast<std::size_t>(i)] : nullptr;
        if (slot) {
            if (coinSlot) {
                // Equal to the stock that stockSlots sets below, so the slot sells out in coins
                // without switching to gems.
                slot->forCoins(item->shopHotSaleCount);
                slot->forAd(0);
            } else {
                slot->forCoins(0);
                // At most two slots of a roll carry ad units, since adSlots passes at 0 and 1.
                // Such a slot gives 1 unit for a video, or 2 when needBurstAd says so; the rest of
                // its stock costs gems.
                if (adSlots <= 1 && AdController::needAd() && item->mayChipSaleAd) {
                    slot->forAd(AdController::needBurstAd() ? 2 : 1);
                    ++adSlots;
                } else {
                    slot->forAd(0);
                }
            }
        }
        picked.push_back(item->type);
        if (std::count(picked.begin(), picked.end(), item->type) >= 2) {
            // After two picks of one type the others of that type are dropped, but just while more
            // than 7 - i candidates remain, so the later slots can still be filled. At i = 1 the
            // limit is 6: with 10 candidates, 5 of them of this type, four go and one stays.
            for (auto it = candidates.begin(); it != candidates.end();) {
                if ((*it)->type == item->type && static_cast<int>(candidates.size()) > 7 - i)
                    it = candidates.erase(it);
                else
                    ++it;
            }
        }
    }
    if (ids.size() < kChipsSlots) engine::Log::Error("chips sale: only " + std::to_string(ids.size()) + " items");
    // Saved before the views are updated, because updateViewChipsSale reads the ids back from the
    // store.
    SaveController::save(kChipsIds, join(ids));
    stockSlots(chipsSaleContent().get(), ids);
    updateViewChipsSale();
    // Lets the open shop popup choose its refresh button again.
    s().saleRolled.Invoke();
}

void ShopController::startNewBoostersSale() {
    std::vector<std::string> ids;
    // The order of the types is the order on the shelf: the accelerator takes the first slot and
    // the duplicator the second.
    for (ItemType type : {ItemType::BoosterAccelerator, ItemType::BoosterDuplicator}) {
        std::vector<Item*> pool;
        for (Item* item : ItemsController::items())
            if (item && item->type == type && item->isShopHotSale) pool.push_back(item);
        if (pool.empty()) {
            engine::Log::Error("boosters sale: no booster of type " + ItemTypeNames::ToString(type));
            return;  // the sale stays as it was
        }
        // An even choice within the type; shopHotSaleRate plays no part here.
        ids.push_back(pool[static_cast<std::size_t>(saleRandom(0, static_cast<int>(pool.size())))]->id);
    }
    const std::vector<ShopItem*> shelf = slots(boostersSaleContent().get());
    if (shelf.size() >= 2) {
        if (AdController::needAd()) {
            shelf[0]->forAd(1);
            shelf[1]->forAd(0);
        }
        // One unit of the second slot costs coins and the rest of its stock gems, so with 3 in
        // stock the second and third sale are paid in gems.
        shelf[1]->forCoins(1);
        shelf[0]->forCoins(0);
    }
    SaveController::save(kBoostersIds, join(ids));
    stockSlots(boostersSaleContent().get(), ids);
    updateViewBoostersSale();
}

void ShopController::updateViewChipsSale() {
    showSale(chipsSaleContent().get(), kChipsIds, kChipsSlots);
}

void ShopController::updateViewBoostersSale() {
    showSale(boostersSaleContent().get(), kBoostersIds, 2);
}

void ShopController::buyChipsSale(engine::GameObject* tr) {
    buySlot(kChipsIds, "chip", tr);
}

void ShopController::buyBoostersSale(engine::GameObject* tr) {
    buySlot(kBoostersIds, "boost", tr);
}

void ShopController::buySlot(const char* idsKey, const char* flag, engine::GameObject* tr) {
    const std::vector<std::string> ids = split(stored(idsKey));
    const int k = siblingIndex(tr);
    // The place in the shelf picks the id. A tap on an object outside the list, or an id unknown
    // to the catalog, buys nothing.
    Item* item = k >= 0 && k < static_cast<int>(ids.size()) ? ItemsController::GetItemByID(ids[static_cast<std::size_t>(k)])
                                                            : nullptr;
    if (!item) return;
    // Set just for the length of buyItem, which uses it to choose the analytics key.
    s().buyFlag = flag;
    buyItem(item, tr);
    s().buyFlag = "";
}

void ShopController::buyItem(Item* item, engine::GameObject* tr) {
    ShopItem* slot = tr ? tr->GetComponent<ShopItem>() : nullptr;
    if (!item || !slot || slot->left() <= 0) return;  // sold out: nothing to sell
    // Copied because buySlot clears the flag as soon as buyItem returns, which can be before the
    // video ends and its callback needs it.
    const std::string flag = s().buyFlag;
    if (slot->forAd() > 0) {
        engine::Ref<ShopItem> held = slot;
        watchAd("shop_mfzs", [held, item, flag] {
            // Checked again after the video: the slot may be gone, or its units may have been sold
            // or rolled anew in the meantime.
            if (!held || held->left() <= 0 || held->forAd() <= 0) return;
            held->left(held->left() - 1);
            held->forAd(held->forAd() - 1);
            held->updateView();
            addItem(item, 1);
            AnalyticsController::sendEvent("ShopSaleBought", {{"ItemId", item->id}, {"Gems", 0}, {"Coins", 0}, {"Ad", 1}});
            purchaseSound();
            if (flag == "chip") selfShop("video_sell", item->id);
            if (flag == "boost") selfShop("video_tools", item->id);
        });
        return;
    }
    int gems = 0, coins = 0;
    if (slot->forCoins() != 0) {
        if (slot->forCoins() < 0) return;
        // The payment comes before any counter changes, so a purchase that can't be paid leaves
        // the slot as it was.
        if (!spend(ItemType::Coin, item->shopCoinsPrice, "BuyItemInShop", item)) return;
        SDKManager::SendPayShopTj(item->id, ItemTypeNames::ToString(item->type), item->shopCoinsPrice, ItemType::Coin,
                                  true, 1);
        slot->left(slot->left() - 1);
        // Both counters drop: a coin unit is part of the stock, not an extra. From 3 left and 1
        // for coins this leaves 2 and 0, and the next sale takes the gem branch.
        slot->forCoins(slot->forCoins() - 1);
        coins = item->shopCoinsPrice;
    } else {
        if (!spend(ItemType::Gem, item->shopGemsPrice, "BuyItemInShop", item)) return;
        SDKManager::SendPayShopTj(item->id, ItemTypeNames::ToString(item->type), item->shopGemsPrice, ItemType::Gem,
                                  true, 1);
        slot->left(slot->left() - 1);
        gems = item->shopGemsPrice;
    }
    slot->updateView();
    // The shelf is redrawn since the sale of the last coin unit changes the slot's price and
    // currency icon.
    if (tr->parent() == chipsSaleContent().get()) updateViewChipsSale();
    else updateViewBoostersSale();
    addItem(item, 1);
    AnalyticsController::sendEvent("ShopSaleBought", {{"ItemId", item->id}, {"Gems", gems}, {"Coins", coins}, {"Ad", 0}});
    purchaseSound();
    if (flag == "chip") selfShop("sell", item->id);
    if (flag == "boost") selfShop("tools", item->id);
}

void ShopController::addItem(Item* item, int count) {
    if (!item) return;
    // The popup takes its content from shared state, so each field is set before it opens; one
    // left out would still hold the previous reward's value.
    RewardPopup::iconGO() = nullptr;
    RewardPopup::icon() = item->sprite();
    RewardPopup::count() = count;
    RewardPopup::title() = "";
    UIController::showPopup("RewardPopup");
    StorageController::addItem(item);
}

void ShopController::itemInfoShow(engine::GameObject* tr) {
    engine::GameObject* parent = tr ? tr->parent() : nullptr;
    const bool chips = parent && parent->name() == "ChipsSaleContent";
    // Any parent other than the chips shelf is read as the boosters shelf, so call this for slots
    // of these two alone.
    const std::vector<std::string> ids = split(stored(chips ? kChipsIds : kBoostersIds));
    const int k = siblingIndex(tr);
    if (k < 0 || k >= static_cast<int>(ids.size())) return;
    if (Item* item = ItemsController::GetItemByID(ids[static_cast<std::size_t>(k)])) ItemExtensions::ShowInfo(item);
}

engine::DateTime ShopController::chipsSaleRefreshDate() {
    // MinValue marks a date not loaded yet. A missing or unreadable stored date becomes 1 January
    // 2021, long enough ago for the wait to count as over.
    if (s().refreshDate == engine::DateTime::MinValue) {
        const std::string text = engine::App::current().prefs().GetString("CHIPS_SALE_REFRESH_DATE", "2021-01-01");
        engine::DateTime date;
        s().refreshDate = engine::DateTime::TryParse(text, date) ? date : engine::DateTime(2021, 1, 1);
    }
    return s().refreshDate;
}

void ShopController::chipsSaleRefreshDate(engine::DateTime value) {
    s().refreshDate = value;
    SaveController::save("CHIPS_SALE_REFRESH_DATE", value.ToString());
}

bool ShopController::chipsSaleAdRefreshReady() {
    const double h = (engine::Clocks::Now() - chipsSaleRefreshDate()).TotalHours();
    // The wait is 6 hours with needBurstAd and 24 without, limits included: 7 hours after the last
    // ad refresh only the burst case is ready. Group 1 skips the wait, but still needs a video
    // that can play.
    const bool cooled = AdController::needBurstAd() ? h >= 6 : h >= 24;
    return (cooled || AnalyticsController::getGroup("UG_AD_UNLIMITED") == 1) && AdController::isAdReady("gift_mfzs");
}

void ShopController::chipsSaleRefreshClick() {
    // Paid first, so a failed payment keeps the current sale. The refresh date isn't touched, so
    // paying gems doesn't put off the next refresh by ad.
    if (!spend(ItemType::Gem, kRefreshGems, "ChipsSaleRefresh")) return;
    SDKManager::SendPayShopTj("ChipsSaleRefresh", "ChipsSaleRefresh", kRefreshGems, ItemType::Gem, true, 1);
    startNewChipsSale();
    purchaseSound();
}

void ShopController::chipsSaleRefreshAdClick() {
    watchAd("gift_mfzs", [] {
        startNewChipsSale();
        chipsSaleRefreshDate(engine::Clocks::Now());
        purchaseSound();
        // startNewChipsSale has already raised this event, but before the new date was set, when
        // the ad refresh could still look ready. Raised again, it lets the popup change to the gem
        // button.
        s().saleRolled.Invoke();
    });
}

void ShopController::showAdPiggy(engine::GameObject* tr) {
    engine::Ref<ShopItem> slot = tr ? tr->GetComponent<ShopItem>() : nullptr;
    if (!slot || slot->left() <= 0) return;
    watchAd("dj_mfzs", [slot] {
        // The stock is tested at the tap and again here, so two videos started for one last unit
        // pay out once.
        if (!slot || slot->left() <= 0) return;
        addItem(ItemsController::GetItemByID("Piggy_1"), 1);
        selfShop("video_daily", "Piggy_1");
        slot->left(slot->left() - 1);
        slot->updateView();
        Badge::updateView(BadgeType::All);
        purchaseSound();
    });
}

void ShopController::showAd2Gems(engine::GameObject* tr) {
    engine::Ref<ShopItem> slot = tr ? tr->GetComponent<ShopItem>() : nullptr;
    if (!slot || slot->left() <= 0) return;
    watchAd("dj_mfzs", [slot] {
        if (!slot || slot->left() <= 0) return;
        selfShop("video_daily", "Gem_2");
        std::string id = "Gem_2";
        auto& prefs = engine::App::current().prefs();
        // The flag is kept in the prefs, so Gem_3 is a one-time reward and later videos give
        // Gem_2.
        if (prefs.GetInt("2GEMS_AD_SHOWN", 0) != 1) {
            if (auto* icon = slot->gameObject()->child("Icon")) icon->SetActive(false);
            if (auto* first = slot->gameObject()->child("First")) first->SetActive(true);
            prefs.SetInt("2GEMS_AD_SHOWN", 1);
            id = "Gem_3";
        }
        addItem(ItemsController::GetItemByID(id), 1);
        slot->left(slot->left() - 1);
        slot->updateView();
        Badge::updateView(BadgeType::All);
        purchaseSound();
    });
}

void ShopController::buyEnergyPack(engine::GameObject* tr) {
    ShopItem* slot = tr ? tr->GetComponent<ShopItem>() : nullptr;
    Item* item = ItemsController::GetItemByID("EnergyChest_1");
    // Every condition is checked before the 50 coins are spent, so no coins go for a sold-out slot
    // or an item missing from the catalog.
    if (!slot || !item || slot->left() <= 0) return;
    if (!spend(ItemType::Coin, 50, "BuyEnergyPack", item)) return;
    SDKManager::SendPayShopTj(item->id, ItemTypeNames::ToString(item->type), 50, ItemType::Coin, true, 1);
    addItem(item, 1);
    selfShop("daily", "EnergyChest_1");
    slot->left(slot->left() - 1);
    slot->updateView();
    // Comes after the stock has dropped, in step with freeItemsLeft, which no longer counts this
    // slot once it is empty.
    Badge::updateView(BadgeType::All);
    purchaseSound();
}
