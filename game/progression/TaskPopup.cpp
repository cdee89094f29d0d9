/*
 * Shows the task of the currently selected furniture slot and lets the player deliver it or look
 * for its items. The popup keeps no task of its own: each handler asks for the current slot's
 * task, and updateView redraws buttons, requirements, texts and rewards from it. A delivery claims
 * the reward slots, completes the task, and starts the reveal of the furniture. The search leaves
 * for the game screen and points at a chip that can produce a required item.
 */
#include "game/progression/TaskPopup.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/L.h"
#include "game/progression/Furniture.h"
#include "game/progression/RoomUI.h"
#include "game/progression/Task.h"
#include "game/progression/TaskSlots.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

Task* TaskPopup::shownTask() {
    Furniture* furniture = Furniture::instance();
    return furniture ? furniture->task : nullptr;
}

void TaskPopup::OnEnable() {
    if (RoomUI* room = RoomUI::instance()) room->hideButtons();
    updateView();
}

void TaskPopup::updateView() {
    if (RoomUI* room = RoomUI::instance(); room && room->taskPointer) room->taskPointer->SetActive(false);
    Task* task = shownTask();
    if (completeButton) completeButton->interactable = true;
    // Exactly one of the two buttons shows: complete when the task is active and its items are on
    // the board, find otherwise, also when there is no task.
    const bool filled = task && task->filled();
    if (completeButton) completeButton->gameObject()->SetActive(filled);
    if (findButton) findButton->SetActive(!filled);
    if (!task) {
        if (itemsTr) updateItemsView(itemsTr.get(), {});
        if (rewardsTr) updateRewardsView(rewardsTr.get(), {});
        return;
    }
    if (itemsTr) updateItemsView(itemsTr.get(), task->itemsCount);
    const TaskSlots::Texts texts = TaskSlots::texts(*task);
    if (titleText) titleText->text = texts.title;
    if (descText) descText->text = texts.desc;
    if (rewardsTr) updateRewardsView(rewardsTr.get(), task->rewards);
    // The slot exists only while its room is loaded, so the view turns to it only then. hide()
    // ends the look.
    if (Furniture* furniture = task->furniture.get()) furniture->lookAt();
}

void TaskPopup::updateItemsView(engine::GameObject* slots, const std::vector<ItemCount>& items) {
    TaskSlots::fillRequirements(slots, items, "CountBg", false);
}

void TaskPopup::updateRewardsView(engine::GameObject* slots, const std::vector<Item*>& items) {
    TaskSlots::fillRewards(slots, items, "CountBg");
}

void TaskPopup::hide() {
    if (Furniture* furniture = Furniture::instance()) furniture->endLookAt();
    if (auto* popup = GetComponent<Popup>())
        popup->hidePopup();
    else
        gameObject()->SetActive(false);
}

void TaskPopup::completeClick() {
    Task* task = shownTask();
    // A second tap, or a tap after the board changed under the open popup, delivers nothing.
    if (!task || !task->filled()) {
        updateView();
        return;
    }
    // Claimed rewards need a parent that outlasts this popup's own slots: the room screen's
    // object, or the registered screen of that name when there is no RoomUI instance.
    engine::GameObject* flyParent = nullptr;
    if (RoomUI* room = RoomUI::instance()) flyParent = room->gameObject();
    if (!flyParent)
        if (Popup* screen = UIController::screens().find("RoomUI")) flyParent = screen->gameObject();
    if (rewardsTr) TaskSlots::claimSlots(rewardsTr.get(), flyParent);

    Furniture* furniture = task->furniture.get();
    // The filled() check above includes active(), the one condition complete() refuses on, so its
    // result is not read. It has to come before afterComplete(), which looks at the tasks this
    // call opens.
    task->complete(false, false);
    const bool withVariants =
        furniture && !furniture->variantSprites.empty() && AnalyticsController::getGroup("UG_ROOM2D") == 0;
    // Without a choice to make the follow-up runs now; with one, the variant popup runs it.
    if (!withVariants) task->afterComplete();
    if (UIController* ui = UIController::instance()) ui->StartCoroutine(ui->furnitureUpdateView(withVariants));
    if (completeButton) completeButton->gameObject()->SetActive(false);
}

void TaskPopup::findClick() {
    // Taken before hide(), so the search does not depend on the current slot once the popup has
    // closed.
    Task* task = shownTask();
    hide();
    if (UIController* ui = UIController::instance()) ui->showScreen("GameUI");
    findSource(task);
}

void TaskPopup::findSource(Task* task) {
    if (!task) return;
    // Goes through the rows in order and stops at the first item with a source on the field. If
    // row 1 has none and row 2 has one, row 2's source is selected and the helper moves to it;
    // with no source at all nothing is selected.
    for (const ItemCount& row : task->itemsCount) {
        Chip* source = Item::getSourceOnField(row.item);
        if (!source) continue;
        source->select();
        if (ItemsController* items = ItemsController::instance(); items && items->sourceFindHelper) {
            items->sourceFindHelper->transform().setPosition(source->transform().position());
            items->sourceFindHelperAnim();
        }
        return;
    }
}
