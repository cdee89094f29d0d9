/*
 * Keeps the player's inventory slots: the saved number owned, the price of the next one, and the
 * scene objects that stand for them. The saved count and the objects are separate and may differ,
 * since objects are made late, by ensureSlots. Everything that walks the group skips the two fixed
 * cells, so slot indexes run over real slots only. nextCellId counts the occupied slots: nextCell
 * raises it and removeSlots lowers it.
 */
#include "game/board/InventoryController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/board/Chip.h"
#include "game/board/Field.h"
#include "game/board/ItemsController.h"
#include "game/board/StorageController.h"
#include "game/core/SaveController.h"
#include "game/offers/VipController.h"

namespace {
constexpr const char* kSlotsKey = "INVENTORY_SLOTS_COUNT";

// The object name is all that tells a fixed cell from a slot; a renamed cell would be counted,
// filled and removed as one.
bool fixedCell(const engine::GameObject* go) { return go && (go->name() == "NewCell" || go->name() == "VipCell"); }
}  // namespace

InventoryController* InventoryController::instance() { return s().instance.get(); }

int InventoryController::slotsCount() {
    if (s().slotsCount == -1) s().slotsCount = engine::App::current().prefs().GetInt(kSlotsKey, 5);
    return s().slotsCount;
}

void InventoryController::slotsCount(int value) {
    SaveController::save(kSlotsKey, value);
    s().slotsCount = value;
}

void InventoryController::addSlots(int n) {
    slotsCount(engine::Mathf::AddClamped(slotsCount(), n));
}

const std::vector<int>& InventoryController::prices() {
    // Indexed by slots owned: the first five cost nothing, and with the default 5 the next costs
    // 50.
    static const std::vector<int> ladder = {0,    0,    0,    0,     0,     50,    57,    67,    81,    101,  129,
                                            169,  226,  306,  419,   579,   805,   1125,  1578,  2218,  3123, 4403,
                                            6213, 8773, 12393, 17513, 24754, 34994, 49476, 69956, 98919, 139879};
    return ladder;
}

int InventoryController::newSlotPrice() {
    // A VIP with 10 slots pays the price at index 5, which is 50. An index below zero reads the
    // first entry, and from index 32 on the price stays at 200000.
    const int i = slotsCount() - (VipController::vip() ? 5 : 0);
    if (i >= static_cast<int>(prices().size())) return 200000;
    return prices()[static_cast<std::size_t>(std::max(0, i))];
}

void InventoryController::removeSlots(int n) {
    n = std::min(n, slotsCount());
    if (n <= 0) return;
    const int owned = slotsCount();
    slotsCount(owned - n);
    InventoryController* inventory = instance();
    if (!inventory || !inventory->group) return;
    // Without this, 8 slots owned but only 5 made would lose the fifth and fourth objects instead
    // of the eighth and seventh.
    inventory->ensureSlots(owned);  // the slots owned, made or not yet
    for (int i = 0; i < n && inventory->slotObjects() > 0; ++i) {
        engine::GameObject* last = inventory->slot(inventory->slotObjects() - 1);
        if (engine::GameObject* held = Field::chipIn(last)) {
            Chip* chip = held->GetComponent<Chip>();
            // The count covers occupied slots only, so an empty slot leaves it alone.
            nextCellId(nextCellId() - 1);
            // the chip leaves the saved board with its record, and waits in the storage box
            if (chip && chip->item) {
                Item* item = chip->item;
                chip->remove();
                StorageController::addItem(item);
            }
        }
        // Destroyed at once, because the loop asks for the last slot again and a delayed removal
        // would return the same one.
        engine::DestroyImmediate(last);
    }
}

int InventoryController::nextCellId() { return s().nextCellId; }
void InventoryController::nextCellId(int value) {
    s().nextCellId = value;
    engine::Log::Info("nextCellId: " + std::to_string(value));
}

int InventoryController::slotObjects() const {
    engine::GameObject* slots = group.get();
    if (!slots) return 0;
    int n = 0;
    for (std::size_t i = 0; i < slots->childCount(); ++i)
        if (!fixedCell(slots->child(i))) ++n;
    return n;
}

engine::GameObject* InventoryController::slot(int index) const {
    engine::GameObject* slots = group.get();
    if (!slots || index < 0) return nullptr;
    int n = 0;
    for (std::size_t i = 0; i < slots->childCount(); ++i) {
        engine::GameObject* child = slots->child(i);
        if (fixedCell(child)) continue;
        // Counts slots, not children; an index past the end gives null.
        if (n++ == index) return child;
    }
    return nullptr;
}

void InventoryController::ensureSlots(int count) {
    engine::GameObject* slots = group.get();
    if (!slots) return;
    for (int have = slotObjects(); have < count; ++have) {
        // The prefab is preferred; without one the first slot is copied, so an empty group with no
        // prefab cannot grow.
        const engine::GameObject* source = cellPrefab ? cellPrefab.get() : slot(0);
        if (!source) {
            engine::Log::Error("inventory: no slot to copy");
            return;
        }
        engine::GameObject* made = engine::Instantiate(source, slots);
        made->setName("Slot");
        made->transform().localScale = {1, 1, 1};
        made->SetActive(true);
        // a copy of a slot that holds a chip would hold one too
        if (engine::GameObject* copied = Field::chipIn(made)) engine::DestroyImmediate(copied);
        made->transform().SetSiblingIndex(have);  // before the buy and VIP cells
    }
}

engine::GameObject* InventoryController::nextCell() {
    nextCellId(nextCellId() + 1);
    const int taken = nextCellId() - 1;
    int index = taken;
    // With 3 chips in slots 0, 2 and 3, the scan finds slot 1 free. If the first 3 are all full,
    // index 3 is the free one. The count goes up before any chip is placed, so the caller must put
    // one in.
    for (int i = 0; i < taken && i < slotObjects(); ++i)
        if (!Field::chipIn(slot(i))) {
            index = i;
            break;
        }
    ensureSlots(index + 1);
    return slot(index);
}

void InventoryController::Awake() {
    s().instance = this;
    s().nextCellId = 0;
}

void InventoryController::OnDestroy() {
    if (s().instance.get() == this) s().instance = nullptr;
}
