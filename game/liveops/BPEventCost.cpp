/*
 * Picks once, at Start, the side of an event piece that shows its coin price, so a later move or
 * price change is not followed.
 */
#include "game/liveops/BPEventCost.h"

#include <string>

#include "engine/canvas/Text.h"
#include "game/liveops/EventController.h"
#include "game/progression/Furniture.h"
#include "game/progression/Task.h"

void BPEventCost::Start() {
    if (!EventController::isEvent()) {
        if (left) left->SetActive(false);
        if (right) right->SetActive(false);
        return;
    }
    const bool onTheLeft = transform().anchoredPosition.x > 300;
    if (right) right->SetActive(!onTheLeft);
    if (left) left->SetActive(onTheLeft);
    const Task* task = furn ? furn->task : nullptr;
    // Without furniture or a task the price reads 0.
    const std::string cost = std::to_string(task ? task->CostCoin : 0);
    if (rightText) rightText->text = cost;
    if (leftText) leftText->text = cost;
}
