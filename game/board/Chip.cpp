/*
 * Carries a board piece from birth to end: create makes a new one, init rebuilds one from its
 * stored record, updateView shows its state, and remove, sell and claim end it. The record sits in
 * the prefs under keys built from the id, and setters write it together with the cached field. A
 * chip with a record also stands in the list of ids and in the live list, and remove clears all
 * three. A chip with id -1 has no record and carries a reward to its counter, noted in a pending
 * list until it lands.
 */
#include "game/board/Chip.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Image.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Clocks.h"
#include "engine/text/NumberParse.h"
#include "engine/tween/Tween.h"
#include "game/board/Field.h"
#include "game/board/FieldController.h"
#include "game/board/GameUI.h"
#include "game/board/InventoryController.h"
#include "game/board/Item.h"
#include "game/board/ItemExtensions.h"
#include "game/board/ItemsController.h"
#include "game/board/StorageController.h"
#include "game/core/AudioController.h"
#include "game/core/SaveController.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/offers/VipController.h"
#include "game/progression/RoomUI.h"
#include "game/progression/TasksPopup.h"
#include "game/ui/TargetForFly.h"
#include "game/ui/UIController.h"

namespace {

// The highest id the live list holds, -1 for none: where the ids go on when the counter reads below
// its first value, so no listed id is handed out again.
int highestListedId() {
    int highest = -1;
    for (const std::string& entry : ItemsController::chipsIds())
        if (int id = -1; engine::TryParse(entry, id)) highest = std::max(highest, id);
    return highest;
}

engine::Prefs& prefs() { return engine::App::current().prefs(); }
// For example, id 7 with the suffix _CELL_ID gives CHIP_7_CELL_ID.
std::string chipKey(int id, std::string_view suffix) { return "CHIP_" + std::to_string(id) + std::string(suffix); }

// Rewards on their way to a counter, by item id. A reward chip has no record of its own, so a game
// closed during its flight would lose it: the list is granted at the next start.
constexpr const char* kPendingClaimsKey = "CHIP_PENDING_CLAIMS";

// Splits at the commas and skips empty pieces: "a,,b" gives a and b, an empty text gives nothing.
// Repeats stay, as two rewards of the same item are two grants.
std::vector<std::string> pendingClaims() {
    std::vector<std::string> out;
    const std::string text = prefs().GetString(kPendingClaimsKey, "");
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The comma separates the entries, so an item id must not contain one. An empty list removes the
// key altogether.
void storePendingClaims(const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids) text += (text.empty() ? "" : ",") + id;
    if (text.empty())
        prefs().DeleteKey(kPendingClaimsKey);
    else
        SaveController::save(kPendingClaimsKey, text);
}

void addPendingClaim(const std::string& itemId) {
    auto ids = pendingClaims();
    ids.push_back(itemId);
    storePendingClaims(ids);
}

// Takes out one entry, so a second reward of the same item still in flight keeps its own note.
void dropPendingClaim(const std::string& itemId) {
    auto ids = pendingClaims();
    if (auto it = std::find(ids.begin(), ids.end(), itemId); it != ids.end()) ids.erase(it);
    storePendingClaims(ids);
}

// What a landed claim gives: a currency is added, a board item waits in the storage box.
void grant(Item* item, bool addReward) {
    if (!item) return;
    // addReward holds back currencies alone; an item that is not consumable reaches the storage
    // box either way, the excepted types aside.
    if (!item->consumable()) {
        const int type = static_cast<int>(item->type);
        if (type >= 1001 && type <= 1004) return;  // periods and capsule goods are granted elsewhere
        StorageController::addItem(item);
        return;
    }
    if (!addReward || item->type == ItemType::TournamentCup) return;
    Currency::Add(item->type, Chip::claimAmount(item), "Claim", false);
}

// The stored record goes with its id, both in the same frame, so a restart never finds one without the
// other. Every copy of the id goes: a list that somehow held it twice would leave a chip without an item.
void forgetRecord(int id) {
    // A reward chip owns no keys. For the others just the item and cell keys go; cover, drops and
    // bubble keys stay behind, so an id handed out again would start with the old chip's state.
    if (id == -1) return;
    prefs().DeleteKey(chipKey(id, "_ITEM_ID"));
    prefs().DeleteKey(chipKey(id, "_CELL_ID"));
    const std::string text = std::to_string(id);
    auto& ids = ItemsController::chipsIds();
    while (std::find(ids.begin(), ids.end(), text) != ids.end()) ItemsController::removeChipsIds(text);
}

void eraseLive(const Chip* chip) {
    auto& chips = ItemsController::chips();
    chips.erase(std::remove_if(chips.begin(), chips.end(),
                               [chip](const engine::Ref<Chip>& r) { return !r || r.get() == chip; }),
                chips.end());
}

engine::GameObject* chipTemplate() {
    auto* catalog = ItemsController::instance();
    return catalog ? catalog->chipPrefab.get() : nullptr;
}

// A chip object from the template (or a bare one when the scene has none) under parent, shown, named
// "Chip".
Chip* makeChip(engine::GameObject* parent, engine::GameObject* tpl = chipTemplate()) {
    engine::GameObject* go = nullptr;
    // Both ways end in the same state below, whatever scale, position or name the template had,
    // and a template without a Chip component gets one.
    if (tpl) {
        go = engine::Instantiate(tpl, parent);
    } else {
        go = engine::GameObject::Create("Chip", parent);
        go->transform().sizeDelta = {128, 128};
        go->AddComponent<engine::Image>()->color = engine::Color::clear();
        go->AddComponent<Chip>();
    }
    go->setName("Chip");
    go->transform().localScale = {1, 1, 1};
    go->transform().setLocalPosition({0, 0, 0});
    go->SetActive(true);
    Chip* chip = go->GetComponent<Chip>();
    if (!chip) chip = go->AddComponent<Chip>();
    return chip;
}

void play(engine::Ref<engine::AudioSource> AudioController::*sound) {
    if (auto* audio = AudioController::instance()) AudioController::play((audio->*sound).get());
}

}  // namespace

engine::Event<Chip*>& Chip::Selected() { return s().selected; }
engine::Event<Chip*>& Chip::Merged() { return s().merged; }
engine::Event<Chip*>& Chip::Spawned() { return s().spawned; }
engine::Event<Chip*>& Chip::DroppedAll() { return s().droppedAll; }

Chip* Chip::instance() { return s().instance.get(); }
// Stores the chip before telling the listeners, so a listener that asks instance() gets the new
// one. Null ends the selection and is announced too.
void Chip::instance(Chip* chip) {
    s().instance = chip;
    s().selected.Invoke(chip);
}

int Chip::deletedCellId() { return s().deletedCellId; }
Item* Chip::deletedItem() { return s().deletedItem; }
void Chip::forgetDeleted() { s().deletedItem = nullptr; }
ItemType Chip::lastBubbleType() { return s().lastBubbleType; }

int Chip::lastId() { return prefs().GetInt("CHIP_LAST_ID", -1); }
namespace {
// The id the next chip gets, -1 once they are used up: after the stored last one, or after the highest
// listed one when a damaged counter reads below the first.
int nextId() {
    // A stored 41 gives 42, and no counter at all reads as -1 and gives 0. A counter of -500 is
    // passed over: with 12 the highest listed id, the next is 13. At the largest int the result is
    // -1, as adding one would overflow.
    const int last = Chip::lastId();
    const int before = last >= -1 ? last : highestListedId();
    return before < std::numeric_limits<int>::max() ? before + 1 : -1;
}
}  // namespace
bool Chip::idsLeft() { return nextId() != -1; }
void Chip::lastId(int value) { SaveController::save("CHIP_LAST_ID", value); }

// ---- the stored record ----

std::string Chip::key(std::string_view suffix) const { return chipKey(id, suffix); }

int Chip::cellId() {
    if (id == -1) return -1;
    // -2 stands for not read yet, because -1 is a real answer: a chip that lies in no board cell,
    // which init puts into the inventory.
    if (cellId_ == -2) cellId_ = prefs().GetInt(key("_CELL_ID"), -1);
    return cellId_;
}

void Chip::cellId(int value) {
    SaveController::save(key("_CELL_ID"), value);
    cellId_ = value;
}

std::string Chip::itemId() {
    if (_itemID.empty()) _itemID = prefs().GetString(key("_ITEM_ID"), "");
    return _itemID;
}

void Chip::itemId(const std::string& value) {
    SaveController::save(key("_ITEM_ID"), value);
    _itemID = value;
}

void Chip::markFound() {
    if (auto* catalog = ItemsController::instance(); catalog && item) catalog->SetItemOpened(item);
}

// 0 is open, 1 webbed and 2 boxed, as updateView draws them. Reading has a side effect: an
// uncovered item is marked found in the catalog, so calling this before the start cover is stored
// would reveal a boxed item.
int Chip::trash() {
    if (id == -1) return 0;
    if (trash_ == -1) trash_ = prefs().GetInt(key("_TRASH"), 0);
    if (trash_ == 0) markFound();
    return trash_;
}

void Chip::trash(int value) {
    SaveController::save(key("_TRASH"), value);
    trash_ = value;
    if (value == 0) markFound();
}

std::string Chip::fieldName() {
    fieldName_ = prefs().GetString(key("_FIELD_NAME"), "");
    return fieldName_;
}

void Chip::fieldName(const std::string& value) {
    SaveController::save(key("_FIELD_NAME"), value);
    fieldName_ = value;
}

int Chip::dropsLeft() {
    if (dropsLeft_ == -1) dropsLeft_ = prefs().GetInt(key("_DROPS_LEFT"), 0);
    return dropsLeft_;
}

void Chip::dropsLeft(int value) {
    SaveController::save(key("_DROPS_LEFT"), value);
    dropsLeft_ = value;
}

engine::DateTime Chip::lastDropTime() {
    // MaxValue stands for not read yet, which leaves MinValue free to mean that no drop is
    // recorded.
    if (lastDropTime_ != engine::DateTime::MaxValue) return lastDropTime_;
    engine::DateTime stored;
    const std::string k = key("_LAST_DROP_TIME");
    if (prefs().HasKey(k) && engine::DateTime::TryParse(prefs().GetString(k, ""), stored))
        lastDropTime_ = stored;
    else  // not written back: a source that starts recharging reads "now" again after a restart
        lastDropTime_ = item && item->isStartingRecharge ? engine::Clocks::Now() : engine::DateTime::MinValue;
    return lastDropTime_;
}

void Chip::lastDropTime(engine::DateTime value) {
    SaveController::save(key("_LAST_DROP_TIME"), value.ToString());
    lastDropTime_ = value;
}

bool Chip::isBubble() {
    // Both values of a bool are real answers, so a separate flag tells whether the prefs have been
    // read. A chip without an id is no bubble.
    if (!isBubbleDefined_) {
        isBubble_ = id != -1 && prefs().GetInt(key("_IS_BUBBLE"), 0) != 0;
        isBubbleDefined_ = true;
    }
    return isBubble_;
}

void Chip::isBubble(bool value) {
    SaveController::save(key("_IS_BUBBLE"), value ? 1 : 0);
    isBubble_ = value;
    isBubbleDefined_ = true;
}

bool Chip::isBubbleAd() {
    if (!isBubbleAdDefined_) {
        isBubbleAd_ = id != -1 && prefs().GetInt(key("_IS_BUBBLE_AD"), 0) != 0;
        isBubbleAdDefined_ = true;
    }
    return isBubbleAd_;
}

void Chip::isBubbleAd(bool value) {
    SaveController::save(key("_IS_BUBBLE_AD"), value ? 1 : 0);
    isBubbleAd_ = value;
    isBubbleAdDefined_ = true;
}

engine::DateTime Chip::bubbleCreatedTime() {
    if (bubbleCreatedTime_ != engine::DateTime::MinValue) return bubbleCreatedTime_;
    engine::DateTime stored;
    if (!engine::DateTime::TryParse(prefs().GetString(key("_BUBBLE_CREATED_TIME"), "2021-01-01"), stored))
        engine::DateTime::TryParse("2021-01-01", stored);
    bubbleCreatedTime_ = stored;
    return bubbleCreatedTime_;
}

void Chip::bubbleCreatedTime(engine::DateTime value) {
    SaveController::save(key("_BUBBLE_CREATED_TIME"), value.ToString());
    bubbleCreatedTime_ = value;
}

bool Chip::inActiveTask() { return id != -1 && item && item->inActiveTask(); }

// ---- life cycle ----

Chip* Chip::create(Item* item, int cellId, int cover) {
    if (!item) {
        engine::Log::Error("Chip.create: no item for cell " + std::to_string(cellId));
        return nullptr;
    }
    engine::GameObject* cell = FieldController::cellsList()[cellId];
    if (!cell) return nullptr;
    // Ids are never used twice, and the loader reads only ids from 0 up: past the last one no chip is made.
    const int id = nextId();
    if (id == -1) {
        engine::Log::Error("Chip.create: the chip ids are used up (CHIP_LAST_ID " + std::to_string(lastId()) +
                           "); no chip of " + item->id + " is made");
        return nullptr;
    }
    Chip* chip = makeChip(cell);
    chip->item = item;
    // The id comes first, as the setters below build their keys from it; the counter moves on
    // before the record is written.
    chip->id = id;
    lastId(id);
    chip->cellId(cell->siblingIndex());
    chip->itemId(item->id);
    // A start cover is stored before the first refresh, which would take a boxed item as found.
    if (cover != 0) chip->trash(cover);
    ItemsController::saveChipsIds(chip->id);
    ItemsController::chips().emplace_back(chip);
    if (item->level > item->maxLevelOpened()) item->maxLevelOpened(item->level);
    // init compares this name with the board's own, so a chip made during an event is not loaded
    // on a board with another name.
    if (EventController::isEvent()) chip->fieldName("EVENT_");
    chip->onCreate();
    return chip;
}

// Gives null and leaves the record stored when the chip belongs to the other board, its catalog
// item is missing or no cell is free. Nothing but a changed cell is written here; cover, drops and
// bubble state are read when first asked for.
Chip* Chip::init(int id) {
    if (id < 0) return nullptr;
    // Decided from the record before any object is made: a chip of the other board is left as stored.
    const int cell = prefs().GetInt(chipKey(id, "_CELL_ID"), -1);
    engine::GameObject* parent = nullptr;
    // A stored cell of -1 is a chip in the inventory, which loads only with the board whose name
    // is empty.
    if (cell == -1) {
        if (!FieldController::fn2().empty()) return nullptr;
        auto* inventory = InventoryController::instance();
        if (!inventory) {
            engine::Log::Error("Chip.init: no inventory for chip " + std::to_string(id));
            return nullptr;
        }
        parent = inventory->nextCell();
    } else {
        if (prefs().GetString(chipKey(id, "_FIELD_NAME"), "") != FieldController::fn2()) return nullptr;
        parent = FieldController::cellsList()[cell];
        if (parent && Field::chipIn(parent)) {
            // two records for one cell: the later one waits in a free cell rather than lie on top
            const int free = FieldController::firstFreeCellId();
            engine::Log::Warning("Chip.init: cell " + std::to_string(cell) + " is taken; chip " + std::to_string(id) +
                                 " goes to cell " + std::to_string(free));
            if (free == -1) return nullptr;
            SaveController::save(chipKey(id, "_CELL_ID"), free);
            parent = FieldController::cellsList()[free];
        }
    }
    Item* item = ItemsController::GetItemByID(prefs().GetString(chipKey(id, "_ITEM_ID"), ""));
    if (!parent || !item) {
        engine::Log::Error("Chip.init: chip " + std::to_string(id) + " has no " + (item ? "cell" : "catalog item") +
                           "; it stays stored");
        if (cell == -1 && parent) {  // the slot it reserved stays free
            InventoryController::nextCellId(InventoryController::nextCellId() - 1);
        }
        return nullptr;
    }
    Chip* chip = makeChip(parent);
    chip->id = id;
    chip->item = item;
    ItemsController::chips().emplace_back(chip);
    chip->onCreate();
    FieldController::searchHint(chip, true, false);
    return chip;
}

void Chip::onCreate() {
    // the template's markers start hidden; the first refresh decides
    for (auto* marker : {checkmarkIcon.get(), selectionIcon.get(), rechargeTimerIcon.get(), bubbleIcon.get(),
                         bubbleAdIcon.get(), infoIcon.get(), webIcon.get(), boxIcon.get()})
        if (marker) marker->SetActive(false);
    updateView();
}

// Ends the chip once; a second call does nothing. The record and the live list are cleared before
// the selection is announced empty, so listeners no longer find the chip there.
void Chip::remove() {
    if (removed_) return;
    removed_ = true;
    const bool wasSelected = instance() == this;
    if (id != -1) {
        forgetRecord(id);
        eraseLive(this);
        FieldController::searchHint(this, false, false);
    }
    currentDropTimerCoroutine.stop();
    currentBubbleTimerCoroutine.stop();
    engine::Destroy(gameObject());
    if (wasSelected) {
        instance(nullptr);
        if (auto* bar = GameUI::instance()) bar->updateView();
    }
}

// instance must change before either view refreshes, because updateView compares against it to
// show or hide the selection marker.
void Chip::select() {
    Chip* previous = instance();
    instance(this);
    updateView();
    if (previous && previous != this) {
        // A drag of the old chip is ended with an empty event, so it does not stay in hand after
        // another is chosen.
        if (previous->isDragging) {
            engine::PointerEventData none;
            previous->OnEndDrag(none);
        }
        previous->updateView();
    }
    if (auto* bar = GameUI::instance()) bar->updateView();
}

void Chip::sell() {
    if (!item || removed_) return;
    // Item and cell are noted for the undo before remove, which deletes the record cellId may
    // still have to read.
    s().deletedItem = item;
    s().deletedCellId = cellId();
    GameUI::needUndoButton(true);
    Currency::AddCoin(item->cost(), "SellItem");
    remove();
}

// For a VIP 25 coins or gems become 50; other currencies keep their count. Zero is the answer for
// board items and cups, which are not added to a currency.
int Chip::claimAmount(const Item* item) {
    if (!item || !item->consumable() || item->type == ItemType::TournamentCup) return 0;
    int amount = item->count;
    if ((item->type == ItemType::Coin || item->type == ItemType::Gem) && VipController::vip()) amount *= 2;
    return amount;
}

void Chip::claim(bool addReward) {
    // claiming_ lets one claim run at a time; landFromInventory clears it when the chip goes back
    // into a slot.
    if (claiming_ || removed_ || !item) return;
    claiming_ = true;
    addCanvas(200);

    const bool fromInventory = inInventory();
    // Tool is the fallback target: it receives chips from the inventory and items whose own type
    // has no target registered.
    ItemType kind = ItemType::Tool;
    auto registered = [](ItemType t) { return TargetForFly::target(t) != nullptr; };
    if (!fromInventory) {
        if (registered(item->type))
            kind = item->type;
        else if (item->type == ItemType::InfiniteEnergy && registered(ItemType::Energy))
            kind = ItemType::Energy;
        else if (item->type == ItemType::InfiniteEnergy2 && registered(ItemType::EventEnergy))
            kind = ItemType::EventEnergy;
    }
    // A stored chip stays on the board until it lands; a reward chip has nothing stored, so its grant
    // is noted until it lands.
    const bool journal = id == -1 && addReward;
    if (journal) addPendingClaim(item->id);

    engine::Ref<Chip> self = this;
    // Item, id and flags are copied, because the chip may be destroyed during the flight; the
    // reference then turns up empty, and a board or reward chip is still granted.
    Item* what = item;
    const int chipId = id;
    auto land = [self, what, chipId, addReward, fromInventory, journal] {
        if (fromInventory) {
            if (Chip* chip = self.get()) chip->landFromInventory();
            return;
        }
        if (journal) dropPendingClaim(what->id);
        // a chip something else took on the way (a task) is not granted as well
        if (chipId != -1 && !prefs().HasKey(chipKey(chipId, "_ITEM_ID"))) return;
        grant(what, addReward);
        if (Chip* chip = self.get())
            chip->remove();
        else
            forgetRecord(chipId);  // the piece went on the way (a scene change): its record goes all the same
    };
    if (TargetForFly* target = TargetForFly::target(kind))
        target->Receive(&transform(), std::move(land));
    else
        land();  // nowhere to fly: granted at once
}

// Three outcomes: a free board cell, otherwise a free inventory slot, otherwise the storage box,
// where the item lives on and the chip's own record is removed.
void Chip::landFromInventory() {
    const int cell = FieldController::firstFreeCellId();
    if (cell == -1) {
        // The board filled up during the flight: back into a slot, or into the storage box when the
        // inventory filled up too, so the slots never hold more chips than there are.
        auto* inventory = InventoryController::instance();
        if (inventory && InventoryController::nextCellId() < InventoryController::slotsCount()) {
            engine::GameObject* slot = inventory->nextCell();
            gameObject()->setName("Chip");
            gameObject()->SetParent(slot, false);
            transform().setLocalPosition({0, 0, 0});
            engine::Tween::CompleteAll(gameObject());
            transform().localScale = {1, 1, 1};
            removeCanvas();
            claiming_ = false;
            updateView();
            return;
        }
        StorageController::addItem(item);
        remove();
        return;
    }
    const bool wasSelected = instance() == this;
    // init reads cell and field name from the prefs, so both are stored first; a name other than
    // the board's would make it return null.
    cellId(cell);
    if (fieldName() != FieldController::fn2()) fieldName(FieldController::fn2());
    Chip* placed = init(id);
    // the flown object goes without its record, which the placed chip carries on
    removed_ = true;
    // eraseLive compares the object, not the id, so the placed chip with the same id stays listed.
    eraseLive(this);
    engine::Destroy(gameObject());
    if (wasSelected) {
        instance(nullptr);
        if (auto* bar = GameUI::instance()) bar->updateView();
    }
    if (placed) placed->jump(transform().position());
}

Chip* Chip::createAndClaimChip(Item* item, engine::GameObject* parent, engine::Vector3 worldPos, int random,
                               bool addReward) {
    if (!item) return nullptr;
    if (!parent) {  // rewards fly over the screens
        auto* ui = UIController::instance();
        if (ui && ui->canvasUI) parent = ui->canvasUI->gameObject();
    }
    // reward chips are copies of the room screen's reward chip; the board's template stands in without it
    RoomUI* room = RoomUI::instance();
    Chip* shown = room ? room->taskProgressRewardChip.get() : nullptr;
    Chip* chip = shown ? makeChip(parent, shown->gameObject()) : makeChip(parent);
    // The copied object may bring another id along; -1 keeps it from touching a stored record and
    // lets claim note the reward.
    chip->id = -1;
    // A position of zero means none was given: the chip then starts at a random offset from the
    // parent's origin, with random as the reach on both axes.
    if (worldPos == engine::Vector3{0, 0, 0}) {
        const float a = static_cast<float>(engine::Random::Range(-random, random));
        const float b = static_cast<float>(engine::Random::Range(-random, random));
        chip->transform().setLocalPosition({a, b, 0});
    } else {
        chip->transform().setPosition(worldPos);
    }
    chip->transform().localScale = {1, 1, 1};
    chip->item = item;
    chip->onCreate();
    chip->claim(addReward);
    return chip;
}

// Belongs at the start, before a new reward flies: a note still in flight would be granted here
// and again on landing. An id the catalog does not know is logged and dropped, because the whole
// list is cleared at the end.
void Chip::grantPendingClaims() {
    const auto ids = pendingClaims();
    if (ids.empty()) return;
    for (const auto& itemId : ids) {
        Item* item = ItemsController::GetItemByID(itemId);
        engine::Log::Info("a reward cut short by a closed game is granted now: " + itemId);
        if (item)
            grant(item, true);
        else
            engine::Log::Error("pending reward names no catalog item: " + itemId);
    }
    storePendingClaims({});
}

// ---- the view ----

void Chip::updateView() {
    // Redraws from the current state and can be repeated: effects are made once and kept, and
    // timers already running are left alone.
    if (!item) return;
    const int cover = trash();
    if (auto* picture = icon.get()) {
        picture->sprite = item->sprite();
        picture->gameObject()->SetActive(cover != 2);
        picture->greyscale = cover == 1;  // the grey material of a webbed chip
        picture->color = color;
    }
    if (webIcon) webIcon->SetActive(cover == 1);
    if (boxIcon) {
        boxIcon->SetActive(cover == 2);
        if (cover == 2) {
            const bool first = engine::Random::value() < 0.5f;
            if (box1Icon) box1Icon->SetActive(first);
            if (box2Icon) box2Icon->SetActive(!first);
        }
    }
    if (selectionIcon) selectionIcon->SetActive(instance() == this && !isDragging);
    // Under a web or a box the refresh ends here, so task mark, effects and timers are not started
    // for a covered chip.
    if (cover > 0) return;

    if (id != -1 && checkmarkIcon) checkmarkIcon->SetActive(inActiveTask());
    auto* catalog = ItemsController::instance();
    if (item->isBooster() && inField() && !boosterPS && catalog && catalog->boosterPS)
        boosterPS = engine::Instantiate(catalog->boosterPS.get(), gameObject());
    if (boosterPS) boosterPS->SetActive(item->isBooster() && inField());

    if (item->isSource) {
        const bool ready = dropAvailable();
        if (item->isChest() && inField()) {
            if (!chestPS && catalog && catalog->chestPS) chestPS = engine::Instantiate(catalog->chestPS.get(), gameObject());
            // A chest that has dropped before shows its effect just while it is ready again; one
            // with no drop recorded shows it throughout.
            if (chestPS && lastDropTime() != engine::DateTime::MinValue) {
                if (auto* chestIcon = chestPS->child("Icon")) chestIcon->SetActive(!ready);
                chestPS->SetActive(ready);
            } else if (chestPS) {
                chestPS->SetActive(true);
            }
        }
        if (ready) {
            if (rechargeTimerIcon) rechargeTimerIcon->SetActive(false);
            currentDropTimerCoroutine.stop();
            // When there is no energy effect yet, a coroutine is started for it, and the pending
            // flag keeps repeated refreshes from starting several.
            if (!inInventory() && id != -1) {
                if (energyPS)
                    updateEnergyPS(true);
                else if (!energyShowPending_ && gameObject()->activeInHierarchy()) {
                    energyShowPending_ = true;
                    StartCoroutine(showEnergyLater());
                }
            }
        } else {
            if (rechargeTimerIcon) rechargeTimerIcon->SetActive(true);
            if (!currentDropTimerCoroutine.running() && gameObject()->activeInHierarchy())
                currentDropTimerCoroutine = StartCoroutine(dropTimerCoroutine());
            updateEnergyPS(false);
        }
        // Comes after the branches above because the inventory overrules both: a chip in a slot
        // shows neither timer nor energy effect.
        if (inInventory()) {
            if (rechargeTimerIcon) rechargeTimerIcon->SetActive(false);
            if (energyPS) energyPS->SetActive(false);
        }
    }
    if (id != -1 && infoIcon) infoIcon->SetActive(inInventory());
}

// Plays two stages. In 0.5 s the chip hops to a point 5 percent of the way from its cell back
// towards from, then it slides the rest to the cell's origin in 0.4 s: coming from 200 units to
// the right, it lands 10 units right and settles at 0.9 s.
void Chip::jump(engine::Vector3 from) {
    using engine::Ease;
    using engine::Tween;
    engine::GameObject* go = gameObject();
    addCanvas(15);
    const engine::Vector3 home = go->parent() ? go->parent()->transform().position() : transform().position();
    transform().setPosition(from);
    Tween::Scale(go, 1.2f, 0.2f).SetEase(Ease::Linear);
    Tween::Scale(go, 1.0f, 0.2f).SetDelay(0.25f).SetEase(Ease::InCubic);
    Tween::Scale(go, 1.01f, 0.15f).SetDelay(0.5f).SetEase(Ease::Linear);
    Tween::Scale(go, 1.0f, 0.15f).SetDelay(0.65f).SetEase(Ease::InCubic);
    engine::Ref<Chip> self = this;
    Tween::LocalMove(go, {0, 0, 0}, 0.4f).SetDelay(0.5f).OnComplete([self] {
        // A chip picked up again meanwhile keeps its raised layer, so it does not slip behind
        // others during the drag.
        if (self && !self->isDragging) self->removeCanvas();
    });
    const engine::Vector3 aside = home + (from - home) * 0.05f;
    const engine::Vector3 landing = go->parent() ? go->parent()->transform().InverseTransformPoint(aside) : aside;
    Tween::LocalJump(go, landing, 50, 1, 0.5f).SetEase(Ease::Linear).OnComplete([self] {
        Chip* chip = self.get();
        if (!chip) return;
        if (!chip->raycaster_) chip->raycaster_ = chip->gameObject()->AddComponent<engine::GraphicRaycaster>();
        chip->raycaster_->setEnabled(true);
        chip->replayBurst();
        refreshTaskList();
    });
    play(&AudioController::moveSound);
}

void Chip::refreshTaskList() {
    TasksPopup* list = TasksPopup::instance();
    if (list && list->gameObject()->activeInHierarchy()) list->setupView();
}

// Slides the chip to the origin of its present parent, so a new parent must be set before the
// call.
void Chip::move() {
    engine::Tween::LocalMove(gameObject(), {0, 0, 0}, 0.3f);
    play(&AudioController::moveSound);
}

// The canvas is made once and reused. claim passes 200 and jump 15, so a flying chip lies above a
// jumping one.
void Chip::addCanvas(int sortingOrder) {
    if (!layer_) layer_ = gameObject()->AddComponent<engine::Canvas>();
    layer_->overrideSorting = true;
    layer_->sortingOrder = sortingOrder;
}

// Switches both off but keeps them, so addCanvas and jump can switch them on again without adding
// components.
void Chip::removeCanvas() {
    if (layer_) layer_->overrideSorting = false;
    if (raycaster_) raycaster_->setEnabled(false);
}

void Chip::showInfoClick() { ItemExtensions::ShowInfo(item); }

void Chip::Start() {
    updateView();
    if (isBubble()) updateBubbleView();
}

// Before Start there is nothing to do, as Start refreshes by itself. Otherwise just the kinds
// whose look depends on passing time are redrawn: bubbles, sources and chests.
void Chip::refreshAfterWake() {
    if (!started() || removed_ || !item) return;
    if (isBubble()) updateBubbleView();
    if (item->isSource || item->isChest()) updateView();
}

void Chip::OnEnable() { refreshAfterWake(); }

void Chip::OnApplicationFocus(bool hasFocus) {
    // only a regained focus: the one a chip hears as it starts changes nothing it shows
    if (!hasFocus) {
        focusLost_ = true;
    } else if (focusLost_) {
        focusLost_ = false;
        refreshAfterWake();
    }
}

void Chip::OnApplicationPause(bool paused) {
    if (!paused) refreshAfterWake();
}
