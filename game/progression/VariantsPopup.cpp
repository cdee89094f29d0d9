/*
 * Runs the choice of a variant for the furniture slot being handled, from the first highlight to
 * the stored choice. Enabling the popup rebuilds its button row from the slot, clicks move the
 * highlight and preview it, and selecting stores the variant on the task, going through the
 * purchase first when it is not owned. The task of a waiting completion is kept in shared state,
 * not in the popup, so it is there even when the popup fails to open. The exits close the popup
 * first and then run that task's follow-up step, which may open the popup again.
 */
#include "game/progression/VariantsPopup.h"

#include <algorithm>
#include <string>

#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "game/board/ItemType.h"
#include "game/core/Tools.h"
#include "game/economy/Currency.h"
#include "game/economy/ShopController.h"
#include "game/offers/GashaponVo.h"
#include "game/progression/Furniture.h"
#include "game/progression/RoomUI.h"
#include "game/progression/Task.h"
#include "game/progression/TutorialController.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

namespace {
constexpr const char* kPopupName = "VariantsPopup";
constexpr int kTutorialButtons = 3;  // variants offered while the tutorial runs

engine::GameObject* childOf(engine::GameObject* go, const char* path) { return go ? go->child(path) : nullptr; }

// Shows the child of a price row for the price type (child 0 once owned); a row without that child
// shows none.
void showPrice(engine::GameObject* row, int type) {
    if (row) Tools::enableGO(&row->transform(), type);
}

// A variant without a price of its own costs nothing.
bool owned(Furniture* f, const std::string& taskId, int i) {
    if (i < 0) return false;
    if (i >= static_cast<int>(f->variants.size())) return true;
    return f->variants[static_cast<std::size_t>(i)].getAvailable(taskId, i);
}

// Writes the price into the "Text" child of one price entry. A row with fewer entries, or an entry
// without that text, is left as it is.
void showPriceText(engine::GameObject* row, int child, int price) {
    if (!row || child >= static_cast<int>(row->childCount())) return;
    engine::GameObject* text = row->children()[static_cast<std::size_t>(child)]->child("Text");
    if (auto* t = text ? text->GetComponent<engine::Text>() : nullptr) t->text = std::to_string(price);
}
}  // namespace

VariantsPopup* VariantsPopup::instance() {
    // The lookup by name finds the popup even before its Awake has registered it, and the result
    // is kept for later calls.
    if (!s().instance)
        if (Popup* popup = UIController::popups().find(kPopupName)) s().instance = popup->GetComponent<VariantsPopup>();
    return s().instance.get();
}

void VariantsPopup::showForCompletion(Task* task) {
    if (s().pending && s().pending != task) {
        // A former completion's popup was left some other way: its step still runs, once.
        engine::Log::Warning("VariantsPopup: a completion's follow-up step was still waiting");
        runPendingAfterComplete();
    }
    // Set before the popup is shown, so that leaving it by any exit finds the task to continue.
    s().pending = task;
    UIController::showPopup(kPopupName);
    const Popup* popup = UIController::popups().find(kPopupName);
    // Whether the popup is active after the request tells if it was really shown. If not, no exit
    // will be clicked, so the close-up and the follow-up step are finished here.
    if (popup && popup->gameObject()->activeSelf()) return;
    if (Furniture* furniture = Furniture::instance()) furniture->endLookAt();
    runPendingAfterComplete();
}

Task* VariantsPopup::pendingCompletion() { return s().pending; }

void VariantsPopup::runPendingAfterComplete() {
    Task* task = s().pending;
    s().pending = nullptr;  // first: the step may open the popup again for another completion
    if (task) task->afterComplete();
}

void VariantsPopup::Awake() { s().instance = this; }

void VariantsPopup::OnDestroy() {
    // Another instance may have registered since, and its entry must stay.
    if (s().instance.get() == this) s().instance = nullptr;
}

void VariantsPopup::OnEnable() { setup(); }

Furniture* VariantsPopup::furniture() const { return Furniture::instance(); }

Task* VariantsPopup::task() const {
    Furniture* f = furniture();
    return f ? f->task : nullptr;
}

int VariantsPopup::shownCount() const {
    Furniture* f = furniture();
    if (!f) return 0;
    // A slot without variant entries still offers one button per picture. With 5 variants the row
    // has 3 buttons during the tutorial and 5 after it.
    int n = static_cast<int>(f->variants.empty() ? f->variantSprites.size() : f->variants.size());
    if (!TutorialController::isFinish()) n = std::min(n, kTutorialButtons);
    return n;
}

void VariantsPopup::setup() {
    Furniture* f = furniture();
    if (f) {
        f->updateView();
        if (f->emptyPlace) f->emptyPlace->SetActive(false);
    }
    Task* t = task();
    // A negative stored variant counts as the first one, so the highlight starts on a real button.
    variantId = lastValidId = t ? std::max(0, t->variant()) : 0;
    const bool tutorialDone = TutorialController::isFinish();
    if (scroll) scroll->horizontal = tutorialDone;

    const int n = shownCount();
    if (group) {
        engine::Transform* row = &group->transform();
        for (int i = 0; i < n; ++i) Tools::getCell(row, i, nullptr);  // one button per variant
        for (int i = 0; i < row->childCount(); ++i) {
            engine::GameObject* button = row->GetChild(i)->gameObject();
            // Buttons left over from a slot with more variants are hidden, not removed: after 5
            // variants, a slot with 2 hides children 2 to 4.
            button->SetActive(i < n);
            if (i >= n || !f) continue;
            engine::GameObject* icon = button->child("VariantIconMask/VariantIcon");
            if (auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr)
                image->sprite = i < static_cast<int>(f->variantSprites.size()) ? f->variantSprites[static_cast<std::size_t>(i)] : "";
        }
    }
    // The row is as wide as its shown buttons, so the scroll view can take it sideways.
    if (group)
        if (auto* layout = group->GetComponent<engine::HorizontalLayoutGroup>())
            group->transform().SetSizeWithCurrentAnchors(true, layout->preferredSize(0));
    if (tutorialArrows) tutorialArrows->SetActive(!tutorialDone);
    updateView();
    if (RoomUI* room = RoomUI::instance()) room->hideButtons();
}

void VariantsPopup::updateView() {
    Furniture* f = furniture();
    Task* t = task();
    if (!group || !f) return;
    const std::string taskId = t ? t->id : "";
    // The row can hold fewer buttons than the slot has variants, so the smaller count bounds the
    // child access below.
    const int n = std::min(shownCount(), group->transform().childCount());
    for (int i = 0; i < n; ++i) {
        engine::GameObject* button = group->transform().GetChild(i)->gameObject();
        const bool highlighted = i == variantId;
        if (engine::GameObject* bg = childOf(button, "Bg/Image")) bg->SetActive(highlighted);
        FurnitureVariant* v = i < static_cast<int>(f->variants.size()) ? &f->variants[static_cast<std::size_t>(i)] : nullptr;
        // Type 0 stands for owned, also for a button without a variant entry. Otherwise the number
        // of the price type is the index of the child to show.
        const int type = owned(f, taskId, i) || !v ? 0 : static_cast<int>(v->priceType);
        engine::GameObject* preview = childOf(button, "PricePreview");
        engine::GameObject* priceButton = childOf(button, "PriceButton");
        showPrice(preview, type);
        if (priceButton) priceButton->SetActive(highlighted);
        showPrice(priceButton, type);
        if (v && (v->priceType == FurnitureVariant::PriceType::Coins || v->priceType == FurnitureVariant::PriceType::Gems)) {
            for (int child : {2, 3}) {
                showPriceText(priceButton, child, v->price);
                showPriceText(preview, child, v->price);
            }
        }
    }
}

void VariantsPopup::variantClick(engine::Transform* tr) {
    if (!tr) return;
    // The buttons stand in variant order, so the position in the row is the variant's index.
    variantId = tr->GetSiblingIndex();
    variantIdClick();
}

// Previews the highlighted variant on the slot. Nothing is stored on the task here, so closing the
// popup drops the preview.
void VariantsPopup::variantIdClick() {
    if (Furniture* f = furniture()) {
        f->showSelectedVariant(variantId);
        f->animVariantClick(variantId);
    }
    updateView();
    AnalyticsController::sendEvent("FurnitureVariantClick", {{"VariantId", variantId}});
}

void VariantsPopup::buy(bool select) {
    Furniture* f = furniture();
    Task* t = task();
    if (!f || !t || variantId < 0 || variantId >= static_cast<int>(f->variants.size())) return;
    FurnitureVariant& v = f->variants[static_cast<std::size_t>(variantId)];
    const std::string taskId = t->id;
    const int id = variantId;
    // An owned variant is never charged again.
    if (v.getAvailable(taskId, id)) return;

    switch (v.priceType) {
        case FurnitureVariant::PriceType::Ad: {
            engine::Ref<VariantsPopup> self = this;
            engine::Ref<Furniture> slot = f;
            // The id and the slot of the purchase, not whatever is highlighted when the video ends.
            AdController::giveReward() = [self, slot, taskId, id, select] {
                // The slot may be gone by the time the reward comes. The purchase is then recorded
                // by task and variant id alone, so the player keeps it.
                if (slot && id < static_cast<int>(slot->variants.size()))
                    slot->variants[static_cast<std::size_t>(id)].setAvailable(taskId, id);
                else
                    Furniture::SetBuyed(taskId, id);
                if (!self) return;
                self->lastValidId = id;
                // The choice is made only while the popup is still open on the same slot.
                // Otherwise the variant stays owned but is not selected.
                if (select && self->gameObject()->activeInHierarchy() && Furniture::instance() == slot.get()) {
                    self->variantId = id;
                    self->selectClick();
                }
                self->updateView();
            };
            AdController::ShowRewarded("box_mfzs");
            return;
        }
        case FurnitureVariant::PriceType::Coins:
            if (Currency::GetValue(ItemType::Coin) < v.price) {
                ShopController::notEnough(ItemType::Coin);  // says so and opens the shop on its coins
                return;
            }
            // A failed payment leaves the variant unowned.
            if (!Currency::SpendCoin(v.price, "FurnitureBuy")) return;
            break;
        case FurnitureVariant::PriceType::Gems:
            if (Currency::GetValue(ItemType::Gem) < v.price) {
                ShopController::notEnough(ItemType::Gem);
                return;
            }
            if (!Currency::SpendGem(v.price, "FurnitureBuy")) return;
            break;
        case FurnitureVariant::PriceType::Gasha:
            // The highlight goes back to the last owned variant before leaving, since this one was
            // not obtained here.
            variantId = lastValidId;
            variantIdClick();
            close();
            GashaponVo::Instance()->OpenGashapon(1);
            // The machine is a place of its own: the completion that opened this popup is done with it.
            runPendingAfterComplete();
            return;
        case FurnitureVariant::PriceType::Free:
            return;
    }
    // Reached only after coins or gems were paid; the other price types have returned above.
    v.setAvailable(taskId, id);
    lastValidId = id;
    if (select) selectClick();
    updateView();
}

void VariantsPopup::selectClick() {
    Furniture* f = furniture();
    Task* t = task();
    if (!f || !t) {
        close();
        runPendingAfterComplete();
        return;
    }
    if (!owned(f, t->id, variantId)) {
        // Once paid, the purchase calls this method again, and that pass finds the variant owned
        // and stores it. With too few coins or gems the popup stays open and nothing is selected.
        buy(true);
        return;
    }
    // Stored before closing, because closing redraws the slot from the task's stored variant.
    t->variant(variantId);
    AnalyticsController::sendEvent("FurnitureVariantSelect", {{"FurnitureId", t->id}, {"VariantId", variantId}});
    close();
    runPendingAfterComplete();
}

void VariantsPopup::hidePopupClick() {
    // Leaves without storing the highlighted variant, but a waiting completion still goes on.
    close();
    runPendingAfterComplete();
}

// Leaves the follow-up step to the callers, which run it after this so that the close-up has ended
// by then.
void VariantsPopup::close() {
    UIController::hidePopup(kPopupName);
    if (Furniture* f = furniture()) {
        f->updateView();
        f->endLookAt();
    }
}
