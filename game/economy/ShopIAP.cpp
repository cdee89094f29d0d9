/*
 * Fills a gem pack's labels at start, and on each enable switches between plain and first-purchase
 * look by comparing the sibling index with IAPController::maxBoughtGemsSlot.
 */
#include "game/economy/ShopIAP.h"

#include <cstdint>
#include <string>

#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/text/NumberParse.h"
#include "game/economy/IAPController.h"

void ShopIAP::Start() {
    if (!titleText) return;
    if (oldValueText) oldValueText->text = titleText->text;
    std::int32_t gems = 0;
    if (!engine::TryParse(titleText->text, gems)) {
        engine::Log::Error("ShopIAP " + gameObject()->name() + ": \"" + titleText->text + "\" is no number");
        return;
    }
    // Widened to 64 bits so that the product cannot overflow; the division drops the fraction: 25
    // gems give 325 / 10 = 32.
    if (valueText) valueText->text = std::to_string(static_cast<std::int64_t>(gems) * 13 / 10);
}

void ShopIAP::OnEnable() {
    updateView();
}

void ShopIAP::updateView() {
    const int slot = transform().GetSiblingIndex();
    const bool bought = IAPController::maxBoughtGemsSlot() >= slot;
    if (title) title->SetActive(bought);
    if (firstPurchase) firstPurchase->SetActive(!bought);
}
