#pragma once

// The inventory slots beside the story board.
class InventoryController {
public:
    // Stored under "INVENTORY_SLOTS_COUNT" (default 1).
    static int slotsCount();
    static void addSlots(int n);
    // Never below 0 slots.
    static void removeSlots(int n);
};
