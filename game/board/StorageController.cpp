/*
 * Keeps two queues of item ids in shared state, mirrors each to the settings as comma-joined text,
 * and draws the front of the current board's queue on the box's chip. A change runs through load,
 * the vector, store and then updateView, so that memory, settings and screen agree. The queues are
 * static and work without a box; only the drawing needs the registered instance.
 */
#include "game/board/StorageController.h"

#include "engine/canvas/Text.h"
#include "engine/tween/Tween.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/SaveController.h"
#include "game/liveops/EventController.h"
#include "game/progression/LevelController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/progression/TutorialController.h"

namespace {

constexpr const char* kRegularKey = "STORAGE_ITEMS";
constexpr const char* kEventKey = "STORAGE_ITEMS_EVENT";

std::vector<std::string> read(const char* key) {
    std::vector<std::string> out;
    const std::string text = engine::App::current().prefs().GetString(key, "");
    std::size_t start = 0;
    // The test is <= so that the piece after a last comma counts too: for "7," (size 2) the second
    // pass starts at 2 and adds an empty piece.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // An empty text gives one empty piece, and a leading comma puts one in front. Only that first
    // piece is dropped; empty pieces further back stay.
    if (!out.empty() && out.front().empty()) out.erase(out.begin());
    return out;
}

}  // namespace

StorageController* StorageController::instance() { return s().instance.get(); }

void StorageController::load() {
    // Reading again would replace the queues in memory, so the settings are read once per shared
    // state.
    if (s().loaded) return;
    s().itemsIds = read(kRegularKey);
    s().itemsEventIds = read(kEventKey);
    s().loaded = true;
}

const std::vector<std::string>& StorageController::itemsIds() {
    load();
    return s().itemsIds;
}

const std::vector<std::string>& StorageController::itemsEventIds() {
    load();
    return s().itemsEventIds;
}

void StorageController::store(bool event) {
    const auto& ids = event ? s().itemsEventIds : s().itemsIds;
    std::string text;
    // The comma goes before each id but the first: 12, 7, 7 becomes "12,7,7". An id must hold no
    // comma itself, or read would split it in two.
    for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + ids[i];
    SaveController::save(event ? kEventKey : kRegularKey, text);
}

void StorageController::addItem(const Item* item) {
    if (!item) return;
    load();
    // The item decides the queue here, while removeItem and updateView go by the current board, so
    // an item of the other board waits unseen until that board is current.
    const bool event = item->isEventItem();
    (event ? s().itemsEventIds : s().itemsIds).push_back(item->id);
    store(event);
    if (auto* box = instance()) box->updateView();
}

void StorageController::removeItem() {
    load();
    auto* box = instance();
    const bool event = EventController::isEvent();
    auto& ids = event ? s().itemsEventIds : s().itemsIds;
    // Erasing from an empty vector is undefined behaviour, hence the test.
    if (!ids.empty()) ids.erase(ids.begin());
    store(event);
    if (box) {
        if (box->hands) box->hands->SetActive(false);
        box->updateView();
    }
}

void StorageController::showAlert() {
    auto* box = instance();
    engine::GameObject* alert = box ? box->alertText.get() : nullptr;
    if (!alert) return;
    // An earlier alert may still be moving or fading; its tweens end before the values are reset,
    // so the two do not compete.
    engine::Tween::KillAll(alert);
    auto* text = alert->GetComponent<engine::Text>();
    if (text) engine::Tween::KillAll(text);
    if (text) text->color.a = 1;
    alert->transform().setLocalPosition({0, 90, 0});
    alert->SetActive(true);
    engine::Ref<engine::GameObject> ref = alert;
    // The fade waits 1 second and takes 1, so it ends at 2 seconds, together with the climb from
    // 90 to 250 below. The callback holds a Ref and tests it, since the alert may be gone by then.
    if (text)
        engine::Tween::Fade(text, 0, 1).SetDelay(1).OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
    engine::Tween::LocalMoveY(alert, 250, 2);
}

namespace {

void show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// The tap hint stays on the box until the tenth story task is done or the first level is left.
bool tapHintOver() {
    auto& tasks = TasksController::tasks();
    // Index 9 is the tenth task; a shorter list or a null entry counts as not done.
    const bool tenthDone = tasks.size() > 9 && tasks[9] && tasks[9]->completed();
    return tenthDone || LevelController::level() > 1;
}

}  // namespace

void StorageController::startHandPulse() {
    engine::GameObject* hand = hands.get();
    if (!hand) return;
    // A call in the middle of a pulse starts over at full size instead of adding a second chain of
    // tweens.
    engine::Tween::KillAll(hand);
    hand->transform().localScale = {1, 1, 1};
    engine::Ref<StorageController> self = this;
    // One pulse shrinks from 0.5 to 2.0 seconds and grows back until 2.3, then starts the next.
    // The chain ends when the hand is hidden at that moment.
    engine::Tween::Scale(hand, 0.8f, 1.5f).SetDelay(0.5f);
    engine::Tween::Scale(hand, 1.0f, 0.3f).SetDelay(2.0f).OnComplete([self] {
        if (self && self->hands && self->hands->activeSelf()) self->startHandPulse();
    });
}

void StorageController::showTapHint(bool on) {
    Chip* shown = chip.get();
    if (!shown) return;
    if (on && !tapTextInstantiated) {
        auto* catalog = ItemsController::instance();
        // Leaving before the flag is set lets a later updateView try again.
        if (!catalog || !catalog->TapText) return;
        engine::GameObject* hint = engine::Instantiate(catalog->TapText.get(), shown->gameObject());
        hint->SetActive(true);
        tapTextInstantiated = true;
        show(caption, false);
    } else if (!on && tapTextInstantiated) {
        // No field keeps the hint, so it is found by name; this text must stay in step with the
        // prefab's name.
        if (engine::GameObject* hint = shown->gameObject()->child("TapText(Clone)")) engine::Destroy(hint);
        tapTextInstantiated = false;
        show(caption, true);
    }
}

void StorageController::updateView() {
    Chip* shown = chip.get();
    if (!shown) return;
    show(hands, false);
    const bool event = EventController::isEvent();
    const auto& queue = event ? itemsEventIds() : itemsIds();
    // An empty queue and a front id the catalog does not know are treated alike below: the chip,
    // glow and red point go off.
    Item* first = queue.empty() ? nullptr : ItemsController::GetItemByID(queue.front());
    if (!first) {
        show(redPoint, false);
        shown->gameObject()->SetActive(false);
        show(shinePS, false);
        if (!event) showTapHint(false);
        return;
    }
    // Read before the chip is activated below, so the item that first brings the box up triggers
    // neither hand.
    const bool wasShown = shown->gameObject()->activeSelf();
    auto& prefs = engine::App::current().prefs();
    if (wasShown) {
        if (!event && prefs.GetInt("FirstGetBox", 0) == 0) {
            TutorialController::instantiateHandSeparately(shown->gameObject(), nullptr, true);
            prefs.SetInt("FirstGetBox", 1);
        } else if (queue.size() > 4) {
            show(hands, true);
            startHandPulse();
        }
    }
    show(redPoint, true);
    if (redPointNum) redPointNum->text = std::to_string(queue.size());
    shown->item = first;
    shown->updateView();
    shown->gameObject()->SetActive(true);
    show(shinePS, true);
    if (event) return;
    if (TutorialController::isFinish() && !tapHintOver()) showTapHint(true);
    if (tapTextInstantiated && tapHintOver()) showTapHint(false);
}

void StorageController::Awake() {
    s().instance = this;
    load();
}

void StorageController::Start() { updateView(); }

void StorageController::OnDestroy() {
    // A box destroyed after another has registered must not clear the newer registration.
    if (s().instance.get() == this) s().instance = nullptr;
}
