#include "game/board/StorageController.h"

#include "engine/canvas/Text.h"
#include "engine/tween/Tween.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/SaveController.h"
#include "game/liveops/EventController.h"

namespace {

constexpr const char* kRegularKey = "STORAGE_ITEMS";
constexpr const char* kEventKey = "STORAGE_ITEMS_EVENT";

std::vector<std::string> read(const char* key) {
    std::vector<std::string> out;
    const std::string text = engine::App::current().prefs().GetString(key, "");
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (!out.empty() && out.front().empty()) out.erase(out.begin());
    return out;
}

}  // namespace

StorageController* StorageController::instance() { return s().instance.get(); }

void StorageController::load() {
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
    for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + ids[i];
    SaveController::save(event ? kEventKey : kRegularKey, text);
}

void StorageController::addItem(Item* item) {
    if (!item) return;
    load();
    const bool event = item->isEventItem();
    (event ? s().itemsEventIds : s().itemsIds).push_back(item->id);
    store(event);
    if (auto* box = instance()) box->updateView();
}

void StorageController::removeItem() {
    load();
    const bool event = EventController::isEvent();
    auto& ids = event ? s().itemsEventIds : s().itemsIds;
    if (!ids.empty()) ids.erase(ids.begin());
    store(event);
    if (auto* box = instance()) box->updateView();
}

void StorageController::showAlert() {
    auto* box = instance();
    engine::GameObject* alert = box ? box->alertText.get() : nullptr;
    if (!alert) return;
    engine::Tween::KillAll(alert);
    auto* text = alert->GetComponent<engine::Text>();
    if (text) engine::Tween::KillAll(text);
    if (text) text->color.a = 1;
    alert->transform().setLocalPosition({0, 90, 0});
    alert->SetActive(true);
    engine::Ref<engine::GameObject> ref = alert;
    if (text)
        engine::Tween::Fade(text, 0, 1).SetDelay(1).OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
    engine::Tween::LocalMoveY(alert, 250, 2);
}

void StorageController::updateView() {
    Chip* shown = chip.get();
    if (!shown) return;
    const auto& queue = EventController::isEvent() ? itemsEventIds() : itemsIds();
    Item* first = queue.empty() ? nullptr : ItemsController::GetItemByID(queue.front());
    if (!first) {
        shown->gameObject()->SetActive(false);
        return;
    }
    shown->item = first;
    shown->updateView();
    shown->gameObject()->SetActive(true);
}

void StorageController::Awake() {
    s().instance = this;
    load();
}

void StorageController::Start() { updateView(); }

void StorageController::OnDestroy() {
    if (s().instance.get() == this) s().instance = nullptr;
}
