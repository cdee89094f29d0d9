#include "game/board/InventoryController.h"

#include <algorithm>

#include "engine/core/App.h"
#include "game/core/SaveController.h"

namespace {
constexpr const char* kSlots = "INVENTORY_SLOTS_COUNT";
}

int InventoryController::slotsCount() { return engine::App::current().prefs().GetInt(kSlots, 1); }

void InventoryController::addSlots(int n) { SaveController::save(kSlots, slotsCount() + n); }

void InventoryController::removeSlots(int n) { SaveController::save(kSlots, std::max(0, slotsCount() - n)); }
