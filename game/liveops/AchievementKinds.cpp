/*
 * Defines what each kind of achievement counts and how its config builds it. Most constructors
 * subscribe to a game signal; the handler filters the event where needed, by currency, source or
 * item id, and what passes goes to the inherited add, which stores it and raises the events. The
 * social kind has no signal: its count comes from running the function its action hands out. Each
 * config reads the shared fields first, then any of its own, and Create passes them to the new
 * achievement.
 */
#include "game/liveops/AchievementKinds.h"

#include <algorithm>

#include "engine/device/Application.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/core/Debuger.h"
#include "game/core/L.h"
#include "game/economy/Currency.h"
#include "game/progression/TasksController.h"

namespace Achievements {

namespace {
// An empty list matches nothing, so a caller that takes empty to mean no restriction has to test
// for that first.
bool listed(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
// Takes the id from the attached item when there is one, else from the chip itself; a null chip
// gives an empty id.
std::string chipItemId(Chip* chip) {
    if (!chip) return "";
    return chip->item ? chip->item->id : chip->itemId();
}
}  // namespace

CompleteTasks::CompleteTasks(std::string id, Info info, std::vector<Star> stars)
    : Achievement(std::move(id), std::move(info), std::move(stars)) {
    // Looked up once, at construction: the controller has to exist before the achievement is made,
    // as nothing here subscribes later.
    if (TasksController* tasks = TasksController::instance())
        _tasks = tasks->TaskCompleted.Subscribe([this](Task*) { add(1); });
    else
        Debuger::LogWarning("Achievement " + Id() + ": no task controller yet; completed tasks are not counted");
}

CurrencyAdded::CurrencyAdded(std::string id, Info info, std::vector<Star> stars, ItemType currency,
                             std::vector<std::string> sourceRestrictions)
    : Achievement(std::move(id), std::move(info), std::move(stars)),
      _currency(currency),
      _sourceRestrictions(std::move(sourceRestrictions)) {
    _added = Currency::Added().Subscribe([this](ItemType type, int count, const std::string& src, bool) {
        // Counts of 0 or less stop here, as the cast below would turn -1 into 18446744073709551615
        // and fill the counter.
        if (type != _currency || count <= 0) return;
        // An empty list lets every source through; otherwise src must equal one of the entries.
        if (!_sourceRestrictions.empty() && !listed(_sourceRestrictions, src)) return;
        add(static_cast<std::uint64_t>(count));
    });
}

CurrencySpent::CurrencySpent(std::string id, Info info, std::vector<Star> stars, ItemType currency)
    : Achievement(std::move(id), std::move(info), std::move(stars)), _currency(currency) {
    _spent = Currency::Spent().Subscribe([this](ItemType type, int count, const std::string&, const Item*) {
        // Adds the amount, not the number of payments: events of 50 and 30 move the counter by 80.
        if (type == _currency && count > 0) add(static_cast<std::uint64_t>(count));
    });
}

DropAllItems::DropAllItems(std::string id, Info info, std::vector<Star> stars, std::vector<std::string> chests)
    : Achievement(std::move(id), std::move(info), std::move(stars)), _chests(std::move(chests)) {
    _dropped = Chip::DroppedAll().Subscribe([this](Chip* chip) {
        // Adds one per event, whatever the chip gave out.
        if (listed(_chests, chipItemId(chip))) add(1);
    });
}

GetItem::GetItem(std::string id, Info info, std::vector<Star> stars, std::vector<std::string> items)
    : Achievement(std::move(id), std::move(info), std::move(stars)), _items(std::move(items)) {
    // Both signals lead to the same count, and each adds one for a listed id.
    _spawned = Chip::Spawned().Subscribe([this](Chip* chip) { count(chipItemId(chip)); });
    _merged = Chip::Merged().Subscribe([this](Chip* chip) { count(chipItemId(chip)); });
}

void GetItem::count(const std::string& itemId) {
    if (listed(_items, itemId)) add(1);
}

SocialMediaAchievement::SocialMediaAchievement(std::string id, Info info, std::vector<Star> stars, std::string url)
    : Achievement(std::move(id), std::move(info), std::move(stars)), _url(std::move(url)) {}

IAchievementAction* SocialMediaAchievement::Action() {
    // Made on the first call and kept, so later calls return the same pointer; it stays owned here
    // and callers must not delete it.
    if (!_action) _action = std::make_unique<FollowAction>(this);
    return _action.get();
}

void SocialMediaAchievement::Follow() {
    engine::Application::OpenURL(_url);
    // One per call: a star with a threshold of 1 can be claimed after the first.
    add(1);
}

std::string SocialMediaAchievement::FollowAction::Caption() const { return L::s("Join"); }

std::function<void()> SocialMediaAchievement::FollowAction::Activity() {
    // The function captures the achievement rather than this action, so it must be run while the
    // achievement is alive.
    SocialMediaAchievement* a = _achievement;
    return [a] { a->Follow(); };
}

// Configs

void CompleteTasksConfig::fromJson(CompleteTasksConfig& c, const nlohmann::json& j, engine::DataAssetReader& in) {
    readCommon(c, j, in);
}
std::shared_ptr<Achievement> CompleteTasksConfig::Create(const std::string& id, const Info& data,
                                                         std::vector<Star> stars) const {
    // The id and texts are copied from the config, which stays intact and can make another
    // achievement; the stars were built for this call and are moved.
    return std::make_shared<CompleteTasks>(id, data, std::move(stars));
}

void CurrencyAddedConfig::fromJson(CurrencyAddedConfig& c, const nlohmann::json& j, engine::DataAssetReader& in) {
    readCommon(c, j, in);
    in.field(j, "_currency", c._currency);
    in.field(j, "_restrictions", c._restrictions);
}
std::shared_ptr<Achievement> CurrencyAddedConfig::Create(const std::string& id, const Info& data,
                                                         std::vector<Star> stars) const {
    return std::make_shared<CurrencyAdded>(id, data, std::move(stars), _currency, _restrictions);
}

void CurrencySpentConfig::fromJson(CurrencySpentConfig& c, const nlohmann::json& j, engine::DataAssetReader& in) {
    readCommon(c, j, in);
    in.field(j, "_currency", c._currency);
}
std::shared_ptr<Achievement> CurrencySpentConfig::Create(const std::string& id, const Info& data,
                                                         std::vector<Star> stars) const {
    return std::make_shared<CurrencySpent>(id, data, std::move(stars), _currency);
}

void DrapAllItemsConfig::fromJson(DrapAllItemsConfig& c, const nlohmann::json& j, engine::DataAssetReader& in) {
    readCommon(c, j, in);
    in.field(j, "_chests", c._chests);
}
std::shared_ptr<Achievement> DrapAllItemsConfig::Create(const std::string& id, const Info& data,
                                                        std::vector<Star> stars) const {
    return std::make_shared<DropAllItems>(id, data, std::move(stars), _chests);
}

void GetItemConfig::fromJson(GetItemConfig& c, const nlohmann::json& j, engine::DataAssetReader& in) {
    readCommon(c, j, in);
    in.field(j, "_items", c._items);
}
std::shared_ptr<Achievement> GetItemConfig::Create(const std::string& id, const Info& data,
                                                   std::vector<Star> stars) const {
    // The item list is copied, so the achievement does not depend on the config staying loaded.
    return std::make_shared<GetItem>(id, data, std::move(stars), _items);
}

void SocialMediaConfig::fromJson(SocialMediaConfig& c, const nlohmann::json& j, engine::DataAssetReader& in) {
    readCommon(c, j, in);
    in.field(j, "_url", c._url);
}
std::shared_ptr<Achievement> SocialMediaConfig::Create(const std::string& id, const Info& data,
                                                       std::vector<Star> stars) const {
    return std::make_shared<SocialMediaAchievement>(id, data, std::move(stars), _url);
}

}  // namespace Achievements
