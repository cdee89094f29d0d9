#include "game/board/GameUI.h"

#include <string>

#include "engine/canvas/PointerEventData.h"
#include "engine/canvas/Text.h"
#include "engine/device/Clocks.h"
#include "engine/input/Input.h"
#include "game/board/Chip.h"
#include "game/board/Field.h"
#include "game/board/FieldController.h"
#include "game/board/Item.h"
#include "game/core/L.h"
#include "game/economy/Currency.h"
#include "game/progression/EpicTask.h"
#include "game/progression/LevelController.h"

namespace {
void show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}
std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}
}  // namespace

GameUI* GameUI::instance() { return s().instance.get(); }
bool GameUI::needUndoButton() { return s().needUndoButton; }
void GameUI::needUndoButton(bool on) { s().needUndoButton = on; }

void GameUI::Awake() { s().instance = this; }

void GameUI::OnDestroy() {
    if (s().instance.get() == this) s().instance = nullptr;
}

void GameUI::OnEnable() {
    if (!awoken()) return;
    const bool event = FieldController::Mode() == GameMode::Event;
    if (FieldController::instance()) {
        FieldController::GetField(GameMode::Regular).Show(!event);
        FieldController::GetField(GameMode::Event).Show(event);
        if (!FieldController::hintChip1()) FieldController::refreshHint();
    }
    updateView();
}

void GameUI::Update() {
    // a drag never stays open once the finger is up, wherever it lifted
    Chip* chip = Chip::instance();
    if (chip && chip->isDragging && engine::Input::GetMouseButtonUp(0)) {
        engine::PointerEventData none;
        chip->OnEndDrag(none);
    }
}

void GameUI::updateView() {
    Chip* chip = Chip::instance();
    Item* item = chip ? chip->item : nullptr;
    show(infoButton, chip != nullptr);
    show(infoIcon, chip != nullptr);
    bool sell = false, openChest = false;
    if (Chip* shown = infoIconChip.get(); shown && item) {
        shown->item = item;
        shown->updateView();
    }
    if (s().needUndoButton) {
        write(itemTitleText, "");
        write(itemDescText, L::s("Some items are rarer than the others. You may still cancel the item sale."));
    } else if (!item) {
        write(itemTitleText, "");
        write(itemDescText, L::s("TAP an item to see information about it"));
    } else {
        write(itemTitleText, L::s(item->title));
        if (!item->desc.empty())
            write(itemDescText, replaceAll(L::s(item->desc), "XX", std::to_string(item->count)));
        else if (!item->next())
            write(itemDescText,
                  L::s("This item is at <color=#bb4400>maximum level</color> and can't be merged any futher."));
        else
            write(itemDescText, L::s(item->title));
    }
    if (item && chip->trash() == 0 && !chip->isBubble()) {
        if (item->isChest() && chip->lastDropTime() == engine::DateTime::MinValue) {
            openChest = true;
            write(openChestTimeText, std::to_string(item->rechargeDuration / 60) + L::s("m"));
        } else if (!item->consumable() && !(item->isChest() && !chip->dropAvailable())) {
            const bool readySource = item->isSource && chip->dropAvailable();
            if (!item->isSource || (readySource && LevelController::level() >= 5)) {
                sell = true;
                write(costText, std::to_string(item->cost()));
            }
        }
    }
    show(costButton, sell);
    show(openChestButton, openChest);
    show(undoButton, s().needUndoButton);
    s().needUndoButton = false;
}

void GameUI::sellChipClick() {
    // the sale refreshes the bar as the selected chip goes, with its undo
    if (Chip* chip = Chip::instance(); chip && chip->id != -1) chip->sell();
}

void GameUI::undoClick() {
    Item* sold = Chip::deletedItem();
    if (!sold || Currency::GetValue(ItemType::Coin) < sold->cost()) return;
    int cell = Chip::deletedCellId();
    // the cell may have been taken since: one chip to a cell, so the undo goes to a free one then
    engine::GameObject* go = cell >= 0 && cell < FieldController::cellsList().size() ? FieldController::cellsList()[cell] : nullptr;
    if (!go || Field::chipIn(go)) cell = FieldController::firstFreeCellId();
    if (cell == -1) return;
    Chip* chip = Chip::create(sold, cell);
    if (!chip) return;  // not made: nothing is charged, the undo stays offered
    if (sold->isSource) chip->lastDropTime(engine::Clocks::Now());
    FieldController::searchHint(chip, true, false);
    Currency::SpendCoin(sold->cost(), "UndoSell");
    Chip::forgetDeleted();
    updateView();
}

void GameUI::openChestClick() {
    Chip* chip = Chip::instance();
    if (!chip || !chip->item || !chip->item->isChest() || chip->lastDropTime() != engine::DateTime::MinValue) return;
    chip->lastDropTime(engine::Clocks::Now());
    chip->updateView();
    updateView();
    EpicTask::setStep(EpicTaskType::OpenChest, 1);
}
