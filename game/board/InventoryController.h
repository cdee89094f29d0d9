#pragma once
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollRect;
}

// The inventory slots beside the story board: how many the player owns and how many hold a chip.
class InventoryController : public engine::Behaviour {
public:
    static InventoryController* instance();

    // Stored under "INVENTORY_SLOTS_COUNT" (default 1), cached: the same accessor as RoomController's.
    static int slotsCount();
    static void slotsCount(int value);
    static void addSlots(int n);
    // Never below 0 slots.
    static void removeSlots(int n);

    // Slots that hold a chip; counted again every run as the saved inventory chips come in.
    static int nextCellId();
    static void nextCellId(int value);

    // Editor-set.
    engine::Ref<engine::GameObject> group;            // the slots, in order
    engine::Ref<engine::GameObject> inventoryButton;  // a chip released near it goes into the inventory
    engine::Ref<engine::GameObject> cellPrefab;       // template of a slot
    engine::Ref<engine::ScrollRect> scroll;           // the list the slots scroll in

    // Takes a slot for a chip: the first free one among those counted, else the next one (made when
    // the group has no more).
    engine::GameObject* nextCell();

    void Awake() override;
    void OnDestroy() override;

private:
    struct State {
        engine::Ref<InventoryController> instance;
        int nextCellId = 0;
    };
    static State& s() { return engine::App::statics<State>(); }
};
