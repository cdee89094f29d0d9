// The tap on a chip: selection, claims, the storage box and the inventory, and the drops of sources
// and chests with their energy, batches and recharge.
#include <cmath>
#include <limits>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Clocks.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "game/board/Chip.h"
#include "game/board/Field.h"
#include "game/board/FieldController.h"
#include "game/board/InventoryController.h"
#include "game/board/Item.h"
#include "game/board/ItemPercent.h"
#include "game/board/ItemsController.h"
#include "game/board/StorageController.h"
#include "game/core/AudioController.h"
#include "game/core/InitData.h"
#include "game/core/JSManager.h"
#include "game/core/Tools.h"
#include "game/economy/Currency.h"
#include "game/offers/OffersController.h"
#include "game/progression/EpicTask.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/progression/TutorialController.h"
#include "game/ui/Badge.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

namespace {

// The caller names the sound as a member of AudioController, which is looked up on the live
// instance; without an instance the call is silent.
void play(engine::Ref<engine::AudioSource> AudioController::*sound) {
    if (auto* audio = AudioController::instance()) AudioController::play((audio->*sound).get());
}

// A last drop of MinValue gives a huge number here, which is how speedUp() makes a source count as
// fully recharged.
double secondsSince(engine::DateTime t) { return (engine::Clocks::Now() - t).TotalSeconds(); }

bool infiniteEnergy() { return Currency::InfiniteEnergyTime() - Tools::GetTimeStamp() > 0; }
bool infiniteEventEnergy() { return Currency::InfiniteEnergyTime2() - Tools::GetTimeStamp() > 0; }

// The tap hint on the early sources lasts until the tenth story task is done.
bool tapHintWanted() {
    if (!TutorialController::isFinish()) return false;
    auto& tasks = TasksController::tasks();
    // The tenth task has index 9, so a shorter list or an empty entry means no hint.
    return tasks.size() > 9 && tasks[9] && !tasks[9]->completed();
}

}  // namespace

bool Chip::canClick() {
    // A box (trash 2) ignores taps, while a web (trash 1) passes. The trash() == 0 tests in
    // onClick() then let a webbed chip be selected but not dropped from or claimed in the field.
    return trash() != 2 && TutorialController::canChipClick() && isHorizDragInInventory == -1 && !claiming_ &&
           !removed_;
}

void Chip::onClick() {
    // The developer's delete: a keyboard shortcut of cheat builds only, so a player holding D on a
    // keyboard never loses a chip.
    if (InitData::Cheat() && engine::Input::GetKey(engine::KeyCode::D)) {
        remove();
        return;
    }
    if (!canClick() || isDragging || !item) return;
    play(&AudioController::buttonSound);
    // The tutorial's source drops at the one tap its hand shows, though another chip was tapped since.
    if (item->isSource && instance() != this && TutorialController::pointsAt(gameObject())) select();

    // A source drops only when it is already the selected chip, so the first tap selects it and
    // the next one drops. The tutorial's select() above must therefore run before this line.
    const bool dropCase = item->isSource && instance() == this && !inInventory() && trash() == 0;
    if (!dropCase) {
        if (!inInventory()) {
            // Consumables follow the same two-tap rule: the first tap selects, the second claims.
            if (item->consumable() && instance() == this && trash() == 0) {
                if (selectionIcon) selectionIcon->SetActive(false);
                claim(true);
                return;
            }
            if (gameObject()->parent() && gameObject()->parent()->name() == "Storage") {
                takeFromStorage();
                return;
            }
        } else if (FieldController::firstFreeCellId() != -1) {
            // Reached only while the field has a free cell; with a full field the tap falls
            // through and just selects the chip.
            tapInInventory();
            return;
        }
    } else {
        if (item->isChest() && lastDropTime() == engine::DateTime::MinValue) return;  // not opened yet
        if (isBubble()) return;
        // Read before the drop, because dropInto() may use up the last one, and the recharging tip
        // would then appear right after a successful tap.
        const bool ready = dropAvailable();
        if (EnergyAvailable() && ready) {
            const int cell = freeNearestCell();
            if (cell == -1) {
                JSManager::OpenModel("TipsUI", "版面已满");
            } else {
                dropInto(cell);
                if (removed_) return;  // the source dropped its last item and went
            }
        }
        if (!ready) JSManager::OpenModel("TipsUI", "正在充能");
        // Energy is checked again after the drop, so spending the last point brings up the popup
        // on that same tap.
        CheckEnergyPopShow();
    }
    select();
    pulsePicture();
}

void Chip::pulsePicture() {
    engine::Image* picture = icon.get();
    if (!picture) return;
    engine::GameObject* go = picture->gameObject();
    // A quick second tap ends the slow elastic return of the first, so the two do not pull on the
    // scale together.
    engine::Tween::KillAll(go);
    engine::Ref<engine::GameObject> ref = go;
    engine::Tween::Scale(go, 1.1f, 0.1f).OnComplete([ref] {
        if (ref) engine::Tween::Scale(ref.get(), 1.0f, 1.5f).SetEase(engine::Ease::OutElastic);
    });
}

void Chip::takeFromStorage() {
    if (FieldController::Mode() == GameMode::Event && item->isMainFieldItem()) {
        StorageController::showAlert();
        return;
    }
    // The tests and create() come before anything is taken out, so a full field or a failed
    // creation leaves the item in storage.
    const int cell = FieldController::firstFreeCellId();
    if (cell == -1) return;
    Chip* chip = create(item, cell);
    if (!chip) return;
    Spawned().Invoke(chip);
    chip->jump(transform().position());
    gameObject()->SetActive(false);
    StorageController::removeItem();
    play(&AudioController::storageClickSound);
    Badge::updateView(BadgeType::All);
}

void Chip::tapInInventory() {
    // The inventory's next slot moves back by one, for example from 5 to 4, to match the chip that
    // is leaving.
    InventoryController::nextCellId(InventoryController::nextCellId() - 1);
    gameObject()->setName("ChipJumped");  // its slot reads as free from now on
    if (infoIcon) infoIcon->SetActive(false);
    claim(true);
}

void Chip::dropInto(int cell) {
    if (!idsLeft()) return;  // nothing can drop: nothing is spent or counted down
    // Taken before the counters below change lastDropTime, as the refill rules need the time that
    // had passed at the tap.
    const double t = secondsSince(lastDropTime());
    // r is drawn for every drop, also one the hard chain decides, so the random sequence stays the same
    const float r = engine::Random::Range(0.0f, ItemPercent::total(item->drops));
    Item* picked = nullptr;
    const int chainAt = item->hardDropChain.empty() ? 0 : item->hardDropChainId();
    // The hard chain is used up in order before the weighted table takes over: with three entries,
    // positions 0, 1 and 2 decide the first three drops, and position 3 falls through to the
    // random row.
    if (!item->hardDropChain.empty() && chainAt >= 0 && chainAt < static_cast<int>(item->hardDropChain.size())) {
        picked = item->hardDropChain[static_cast<std::size_t>(chainAt)];
        item->hardDropChainId(chainAt + 1);
    } else if (const ItemPercent* row = ItemPercent::pick(item->drops, r)) {
        picked = row->item;
    }
    // If neither the chain nor the table yields an item, the first one in the catalogue stands in.
    if (!picked && !ItemsController::items().empty()) picked = ItemsController::items().front();

    if (Chip* chip = create(picked, cell)) {
        Spawned().Invoke(chip);
        FieldController::searchHint(chip, true, false);
        chip->jump(transform().position());
    }

    // Infinite energy waives the cost, but the epic task still counts the drop as one step. Event
    // mode draws on its own currency.
    if (item->isEnergySpending) {
        if (FieldController::Mode() == GameMode::Event) {
            if (!infiniteEventEnergy()) Currency::SpendEventEnergy(1, "", nullptr);
        } else if (!infiniteEnergy()) {
            Currency::SpendEnergy(1, "", nullptr);
        }
        EpicTask::setStep(EpicTaskType::SpendEnergy, 1);
    }

    const int D = item->dropsCount;
    const double R = item->rechargeDuration;
    const int I = item->iterations;
    if (t >= R * I && (!item->removeAfterDroppingAllItems || dropsLeft() == 0)) {
        dropsLeft(D * I - 1);
        lastDropTime(engine::Clocks::Now());
    } else if (dropsLeft() > 0) {
        dropsLeft(dropsLeft() - 1);
    } else if (t >= R) {
        // The time moves on by one recharge and not to now, which keeps the surplus. With R = 60
        // and t = 150, 90 seconds still count afterwards, so another batch is ready as soon as
        // this one is used up.
        lastDropTime(lastDropTime().AddSeconds(R));
        dropsLeft(D - 1);
    }

    // Tested after the counting, so a vanishing source with D = 5 and I = 1 goes from 4 left after
    // its first drop to 0 on its fifth, and is removed then.
    if (dropsLeft() <= 0 && item->removeAfterDroppingAllItems) {
        DroppedAll().Invoke(this);
        if (item->itemAfterRemoving)
            if (Chip* left = create(item->itemAfterRemoving, cellId())) Spawned().Invoke(left);
        remove();
        return;
    }
    updateView();
    TutorialController::stepComplete(TutorialStepType::ClickSource);
    play(&AudioController::sourceSound);
}

bool Chip::dropAvailable() {
    // Drops left over from a batch are available whatever the clock says; the recharge matters
    // only once they are gone.
    if (dropsLeft() > 0) return true;
    const int recharge = item ? item->rechargeDuration : 0;
    return secondsSince(lastDropTime()) >= recharge;
}

int Chip::freeNearestCell() { return FieldController::freeCellNearest(transform().position()); }

bool Chip::EnergyAvailable() {
    // Items that cost no energy pass even when the player has none.
    if (!item || !item->isEnergySpending) return true;
    if (FieldController::Mode() == GameMode::Event)
        return Currency::GetValue(ItemType::EventEnergy) > 0 || infiniteEventEnergy();
    return Currency::GetValue(ItemType::Energy) > 0 || infiniteEnergy();
}

void Chip::CheckEnergyPopShow() {
    if (EnergyAvailable()) return;
    auto& prefs = engine::App::current().prefs();
    // Outside the regular mode the event notice comes first, and the energy popup follows on later
    // occasions. The flag is saved only when the notice is really opened, so a missing or already
    // open notice leaves it for another time.
    if (FieldController::Mode() == GameMode::Regular || prefs.GetInt("ZeroEnergyGuide", 0) == 1) {
        UIController::showPopup("EnergyPopup");
        return;
    }
    Popup* notice = UIController::popups().find("EventNoticePopup");
    if (notice && !notice->gameObject()->activeSelf()) {
        UIController::showPopup("EventNoticePopup");
        prefs.SetInt("ZeroEnergyGuide", 1);
    }
}

int Chip::GetLastTime() {
    const double left = (item ? item->rechargeDuration : 0) - secondsSince(lastDropTime());
    // Clamped before the cast, since converting a double outside int's range is undefined; a last
    // drop of MinValue lies tens of billions of seconds back. In the normal range 47.6 seconds
    // become 47, and a finished recharge gives zero or less.
    if (left >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (left <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(left));
}

engine::Routine Chip::dropTimerCoroutine() {
    for (;;) {
        // The substitute of 1 avoids a division by zero for items without a recharge.
        const double R = item && item->rechargeDuration > 0 ? item->rechargeDuration : 1;
        // The overlay shows the share still to wait: 150 of 600 seconds gone gives 0.75.
        const float fill = static_cast<float>(1.0 - secondsSince(lastDropTime()) / R);
        if (rechargeTimerIconOverlay) rechargeTimerIconOverlay->setFillAmount(fill);
        if (fill <= 0) {
            if (rechargeTimerIcon) rechargeTimerIcon->SetActive(false);
            // The handle is emptied before updateView(), so it no longer names this ending routine
            // when the view is rebuilt.
            currentDropTimerCoroutine = {};
            updateView();
            co_return;
        }
        // The overlay moves in ten-second steps and may vanish a little late, but taps are not
        // held up, as dropAvailable() reads the clock itself.
        co_await engine::WaitForSecondsRealtime(10);
    }
}

engine::Routine Chip::showEnergyLater() {
    co_await engine::WaitForSeconds(1.2f);
    // Cleared before the checks, so a new request is possible even if this one shows nothing. The
    // conditions are tested now because the chip may have moved or run dry during the wait.
    energyShowPending_ = false;
    if (item && item->isSource && dropAvailable() && inField() && !claiming_) updateEnergyPS(true);
}

void Chip::updateEnergyPS(bool needShow) {
    if (!item || id == -1 || !inField()) return;
    auto* catalog = ItemsController::instance();
    engine::GameObject* go = gameObject();
    if (needShow) {
        // The effect is created on first use, then kept and switched on and off.
        if (!energyPS && catalog && catalog->energyPS) energyPS = engine::Instantiate(catalog->energyPS.get(), go);
        if (energyPS) energyPS->SetActive(true);
        stopAnimations();
        // Completing a hint's growing tween leaves the chip at 1.3, so the scale is reset before
        // the endless swing between 1 and 1.1 begins.
        transform().localScale = {1, 1, 1};
        engine::Tween::Scale(go, 1.1f, 1.0f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
        const bool hintItem = item->type == ItemType::SimpleChest1 || item->type == ItemType::Toolbox;
        if (tapHintWanted()) {
            if (hintItem && !tapTextInstantiated && energyPS && catalog && catalog->TapText) {
                engine::Instantiate(catalog->TapText.get(), energyPS.get());
                tapTextInstantiated = true;
            }
        } else if (tapTextInstantiated && energyPS) {
            // An instantiated copy carries "(Clone)" after the prefab's name, and the lookup
            // depends on that.
            if (auto* text = energyPS->child("TapText(Clone)")) engine::Destroy(text);
            tapTextInstantiated = false;
        }
    } else {
        if (energyPS) energyPS->SetActive(false);
        stopAnimations();
        transform().localScale = {1, 1, 1};
    }
    if (energyPS && (!item->isEnergySpending || item->isChest()))
        if (auto* sign = energyPS->child("Energy")) sign->SetActive(false);
}
