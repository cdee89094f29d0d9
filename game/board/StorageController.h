#pragma once
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class Chip;
class Item;

// The storage box beside the board: two queues of items that did not go onto a board, the regular
// one ("STORAGE_ITEMS") and the event one ("STORAGE_ITEMS_EVENT"), each handed out oldest first, and
// the box's chip that shows the first item of the current board's queue.
class StorageController : public engine::Behaviour {
public:
    static StorageController* instance();

    // The queues, read from the stored settings on first use.
    static const std::vector<std::string>& itemsIds();
    static const std::vector<std::string>& itemsEventIds();

    // Queues an item: an event-board item on the event queue, any other on the regular one.
    static void addItem(const Item* item);
    // Takes the first item off the current board's queue.
    static void removeItem();
    // The box refuses an item of the other board.
    static void showAlert();

    // Editor-set.
    engine::Ref<Chip> chip;  // its parent is named "Storage"
    engine::Ref<engine::GameObject> alertText;
    engine::Ref<engine::GameObject> shinePS;      // the box's glow
    engine::Ref<engine::GameObject> redPoint;     // the count of queued items
    engine::Ref<engine::Text> redPointNum;
    engine::Ref<engine::GameObject> hands;        // pulses over a box with more than four items
    engine::Ref<engine::GameObject> caption;      // the box's name, which the tap hint takes the place of
    bool tapTextInstantiated = false;

    void updateView();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void startHandPulse();
    void showTapHint(bool on);
    static void load();
    static void store(bool event);

    struct State {
        engine::Ref<StorageController> instance;
        bool loaded = false;
        std::vector<std::string> itemsIds;
        std::vector<std::string> itemsEventIds;
    };
    static State& s() { return engine::App::statics<State>(); }
};
