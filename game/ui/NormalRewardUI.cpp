/*
 * Shows a gift pack's items in a list and sends them flying when the mask is tapped. The
 * constructor stores the pack before asking for the view, and onCreated wires the mask and fills
 * the list. GoFly starts the closing timer and the flights, and dispose runs the opener's action
 * after the base class has closed the window.
 */
#include "game/ui/NormalRewardUI.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/toolkit/Controller.h"
#include "game/board/Item.h"
#include "game/offers/GashaponUI.h"
#include "game/ui/PackageParts.h"

NormalRewardUI::NormalRewardUI(std::vector<Item*> items, std::vector<int> counts,
                               std::function<void()> callback)
    : _items(std::move(items)), _counts(std::move(counts)), _callback(std::move(callback)) {
    CreateUI(
        "CommonUI", "NormalRewardUI", [this](const std::any&) { onCreated(); }, false);
}

void NormalRewardUI::onCreated() {
    engine::GComponent* view = mainView.get();
    if (engine::GObject* mask = view->GetChild("mask"))
        mask->onClick.Add([this] { GoFly(); });
    else
        engine::Log::Warning("NormalRewardUI has no mask to close it");
    engine::GObject* list = view->GetChild("list");
    _list = list ? list->asList() : nullptr;
    if (!_list) {
        engine::Log::Error("NormalRewardUI has no list");
        return;
    }
    // Set before the count, so that cells made when the count is set already have a renderer.
    _list->itemRenderer = [this](int index, engine::GObject* cell) { RenderListItem(index, cell); };
    _list->setNumItems(static_cast<int>(_items.size()));
}

void NormalRewardUI::RenderListItem(int index, engine::GObject* cell) {
    engine::GComponent* com = cell ? cell->asCom() : nullptr;
    if (!com || index < 0 || index >= static_cast<int>(_items.size())) return;
    const Item* item = _items[index];
    package_parts::showItem(com->GetChild("item"), item);
    // A pack with fewer counts than items shows no number rather than a wrong one.
    const bool counted = index < static_cast<int>(_counts.size());
    if (engine::GObject* num = com->GetChild("num"))
        num->setText(counted ? std::to_string(_counts[index]) : "");
}

void NormalRewardUI::GoFly() {
    // A second tap during the flight, or one after closing, does nothing.
    if (_flying || hasDispose) return;
    _flying = true;
    // Armed before anything that may be missing, so the window closes even without a list or a
    // "fly" controller. The flights take 0.5 s and so end before the 0.8 s are over.
    doOnce(kCloseSeconds, [this](const std::any&) { dispose(); });
    if (engine::Controller* fly = mainView ? mainView->GetController("fly") : nullptr)
        fly->setSelectedIndex(1);
    if (!_list) return;
    // A snapshot: each flight takes its cell out of the list.
    const std::vector<engine::GObject*> cells = _list->children();
    for (int i = static_cast<int>(cells.size()) - 1; i >= 0; --i) {
        // Cell i belongs to _items[i]; a cell beyond the items flies to the place used for Tool.
        const Item* item = i < static_cast<int>(_items.size()) ? _items[i] : nullptr;
        Fly(cells[i], GashaponUI::GetFlyPos(item ? item->type : ItemType::Tool));
    }
}

void NormalRewardUI::Fly(engine::GObject* cell, engine::Vector2 endPos) {
    package_parts::flyOut(mainView.get(), cell, endPos, kFlySeconds);
}

void NormalRewardUI::dispose() {
    if (hasDispose) return;
    BaseSprite::dispose();
    if (!_callback) return;
    // Moved to a local and cleared before the call, so the action cannot run twice, and it stays
    // alive while running even if it brings about the end of this window.
    auto once = std::move(_callback);
    _callback = nullptr;
    once();
}
