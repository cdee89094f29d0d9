#pragma once
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

// The inventory slots beside the story board: how many the player owns, what the next one costs and how
// many hold a chip. A chip keeps its slot while it is there: one leaving a slot leaves the others where
// they are, and the next chip in takes the first free slot.
class InventoryController : public engine::Behaviour {
public:
    static InventoryController* instance();

    // Stored under "INVENTORY_SLOTS_COUNT" (default 5), cached; the rooms' scripts read the same count.
    static int slotsCount();
    static void slotsCount(int value);
    static void addSlots(int n);
    // Takes slots off the end; a chip in one of them goes to the storage box. Never below 0 slots.
    static void removeSlots(int n);
    // Coins for the next slot: a rising ladder by the slots owned, VIP's five free ones not counted.
    static int newSlotPrice();
    static const std::vector<int>& prices();

    // Slots that hold a chip; counted again every run as the saved inventory chips come in.
    static int nextCellId();
    static void nextCellId(int value);

    // Editor-set.
    engine::Ref<engine::GameObject> group;            // the slots, in order, then the popup's two fixed cells
    engine::Ref<engine::GameObject> inventoryButton;  // a chip released near it goes into the inventory
    engine::Ref<engine::GameObject> cellPrefab;       // template of a slot
    engine::Ref<engine::ScrollRect> scroll;           // the list the slots scroll in

    // Takes a slot for a chip: the first free one among those counted, else the next one (made when
    // the group has no more).
    engine::GameObject* nextCell();
    // The slots, without the popup's buy and VIP cells.
    int slotObjects() const;
    engine::GameObject* slot(int index) const;
    // Slots are added before the fixed cells until there are that many.
    void ensureSlots(int count);

    void Awake() override;
    void OnDestroy() override;

private:
    struct State {
        engine::Ref<InventoryController> instance;
        int nextCellId = 0;
        int slotsCount = -1;  // -1: not read yet
    };
    static State& s() { return engine::App::statics<State>(); }
};
