#include "game/progression/RoomUI.h"

#include "game/board/Chip.h"
#include "game/ui/UIController.h"

RoomUI* RoomUI::instance() { return s().instance.get(); }
Task* RoomUI::showTask() { return s().showTask; }
void RoomUI::showTask(Task* task) { s().showTask = task; }

void RoomUI::Awake() { s().instance = this; }

void RoomUI::onTaskComplete() {}
void RoomUI::RefreshBtnState() {}
void RoomUI::showButtons() {}
void RoomUI::hideButtons() {}
void RoomUI::showPlayButtonHelper() {}
void RoomUI::Play() { UIController::instance()->showScreen("GameUI"); }
