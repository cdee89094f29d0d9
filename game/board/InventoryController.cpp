#include "game/board/InventoryController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/board/Field.h"
#include "game/core/SaveController.h"
#include "game/core/Tools.h"
#include "game/progression/RoomController.h"

InventoryController* InventoryController::instance() { return s().instance.get(); }

// One cached count for the inventory and the rooms' scripts alike.
int InventoryController::slotsCount() { return RoomController::slotsCount(); }
void InventoryController::slotsCount(int value) { RoomController::slotsCount(value); }

void InventoryController::addSlots(int n) {
    slotsCount(engine::Mathf::AddClamped(slotsCount(), n));
}

void InventoryController::removeSlots(int n) { slotsCount(std::max(0, slotsCount() - n)); }

int InventoryController::nextCellId() { return s().nextCellId; }
void InventoryController::nextCellId(int value) {
    s().nextCellId = value;
    engine::Log::Info("nextCellId: " + std::to_string(value));
}

engine::GameObject* InventoryController::nextCell() {
    nextCellId(nextCellId() + 1);
    const int taken = nextCellId() - 1;
    engine::GameObject* slots = group.get();
    if (!slots) return nullptr;
    int index = taken;
    for (int i = 0; i < taken && i < static_cast<int>(slots->childCount()); ++i)
        if (!Field::chipIn(slots->child(i))) {
            index = i;
            break;
        }
    engine::Transform* cell = Tools::getCell(&slots->transform(), index, cellPrefab.get());
    return cell ? cell->gameObject() : nullptr;
}

void InventoryController::Awake() {
    s().instance = this;
    s().nextCellId = 0;
}

void InventoryController::OnDestroy() {
    if (s().instance.get() == this) s().instance = nullptr;
}
