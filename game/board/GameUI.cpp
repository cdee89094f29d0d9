/*
 * Keeps the board's bottom bar in step with the selected chip, Chip::instance(). updateView is the
 * centre: it works out texts, prices and buttons afresh from that chip, so code that changes the
 * chip calls it afterwards. Gem and coin clicks check the balance, spend, change the chip and
 * rebuild. Ad clicks instead leave a closure in AdController::giveReward and then start the video,
 * so the change happens inside the reward. A one-second routine keeps the recharge text current
 * and hands the final rebuild over to Update.
 */
#include "game/board/GameUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/PointerEventData.h"
#include "engine/canvas/Text.h"
#include "engine/device/Clocks.h"
#include "engine/input/Input.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/board/Chip.h"
#include "game/board/Field.h"
#include "game/board/FieldController.h"
#include "game/board/Item.h"
#include "game/board/ItemExtensions.h"
#include "game/board/ItemsController.h"
#include "game/board/StorageController.h"
#include "game/core/L.h"
#include "game/core/TimeUtils.h"
#include "game/economy/Currency.h"
#include "game/economy/ShopController.h"
#include "game/liveops/EventController.h"
#include "game/progression/EpicTask.h"
#include "game/progression/LevelController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/progression/TutorialController.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/SDKManager.h"
#include "game/ui/UIController.h"

namespace {
void show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Group 1 lifts the daily speed-up limit to 999 and also skips the waiting hours of the level-up
// and split ads.
bool unlimitedAds() { return AnalyticsController::getGroup("UG_AD_UNLIMITED") == 1; }

// Fractional hours. A date ahead of the clock gives a negative number, so an ad that waits for 24
// hours stays hidden until the clock catches up.
double hoursSince(engine::DateTime t) { return (engine::Clocks::Now() - t).TotalSeconds() / 3600.0; }

// A chest that is opening: started, and not ready yet.
bool opening(Chip* chip) {
    // MinValue as last drop time marks a chest that nobody has started; without that test an
    // untouched chest could count as opening and block the others.
    return chip && chip->item && chip->item->isChest() && chip->lastDropTime() != engine::DateTime::MinValue &&
           !chip->dropAvailable();
}

bool taskCompleted(const std::string& id) {
    // An id that matches no task reads as not completed.
    for (Task* task : TasksController::tasks())
        if (task && task->id == id) return task->completed();
    return false;
}

std::string remaining(Chip* chip) { return L::s("剩余") + TimeUtils::getTimeString1(chip->GetLastTime()); }

// The chip of the board's catalog item of that type and level, in that cell.
Chip* createLevel(const Item* like, int level, int cell) {
    // A cell of -1, meaning no free cell, gives null here; splitAdClick relies on that to send the
    // second half to storage.
    if (!like || cell < 0) return nullptr;
    for (Item* item : ItemsController::items())
        if (item && item->type == like->type && item->level == level) {
            // The first catalog match decides: if no chip can be made from it, null is returned
            // and no later entry is tried.
            Chip* chip = Chip::create(item, cell);
            if (chip) {
                FieldController::searchHint(chip, true, false);
                chip->jump(chip->transform().position());
            }
            return chip;
        }
    return nullptr;
}

}  // namespace

GameUI* GameUI::instance() { return s().instance.get(); }
bool GameUI::needUndoButton() { return s().needUndoButton; }
void GameUI::needUndoButton(bool on) { s().needUndoButton = on; }

void GameUI::showShop(const std::string& where) { ShopController::showShop(where); }

int GameUI::speedUpAdLimit() {
    if (unlimitedAds()) return 999;
    return AdController::needBurstAd() ? 12 : 5;
}

void GameUI::Awake() { s().instance = this; }

void GameUI::OnDestroy() {
    // Cleared only by the registered bar, so an old one destroyed after a new one has awoken does
    // not wipe out the new registration.
    if (s().instance.get() == this) s().instance = nullptr;
}

void GameUI::OnEnable() {
    if (!awoken()) return;
    if (TutorialController::isFinish() && engine::PublisherSdk::current().channel() != "dyly") SDKManager::ShowBanner();
    if (auto* storage = StorageController::instance(); storage && storage->chip) {
        if (engine::GameObject* box = storage->chip->gameObject()->parent()) box->SetActive(true);
    }
    show(shopButton, TutorialController::isFinish());  // the tutorial shows it when it ends
    // Exactly one of the two fields is shown, and the star and experience counters follow the same
    // flag.
    const bool event = FieldController::Mode() == GameMode::Event;
    if (FieldController::instance()) {
        FieldController::GetField(GameMode::Regular).Show(!event);
        FieldController::GetField(GameMode::Event).Show(event);
        if (!FieldController::hintChip1()) FieldController::refreshHint();
    }
    show(currencyStars, event);
    show(expCounter, !event);
    updateView();
    if (auto* storage = StorageController::instance()) storage->updateView();
}

void GameUI::OnDisable() {
    // OnEnable hides the experience counter in event mode, so it is brought back here once there
    // is no event.
    if (!EventController::isEvent()) show(expCounter, true);
    // The countdown must not outlive the visible bar; the updateView in OnEnable starts another if
    // the chip is still recharging.
    currentTimerCoroutine.stop();
}

void GameUI::Update() {
    // Cleared before the rebuild, so each finished countdown causes one rebuild and not one per
    // frame.
    if (rebuildWhenRecharged_) {
        rebuildWhenRecharged_ = false;
        updateView();
    }
    // a drag never stays open once the finger is up, wherever it lifted
    Chip* chip = Chip::instance();
    if (chip && chip->isDragging && engine::Input::GetMouseButtonUp(0)) {
        engine::PointerEventData none;
        chip->OnEndDrag(none);
    }
}

engine::Routine GameUI::countdown() {
    // Waits before it writes, because updateView has already put up the first text. With no chip
    // selected it idles until updateView or OnDisable stops it.
    for (;;) {
        co_await engine::WaitForSecondsRealtime(1.0f);
        Chip* chip = Chip::instance();
        if (!chip || !chip->item) continue;
        if (chip->dropAvailable()) {
            // recharged: the bar offers what the chip does now, rebuilt outside this routine, which the
            // rebuild stops
            rebuildWhenRecharged_ = true;
            co_return;
        }
        write(timeText, remaining(chip));
    }
}

void GameUI::updateView() {
    Chip* chip = Chip::instance();
    // A removed chip counts as no selection, and so does a chip without an item. Past these lines
    // chip and item are either both set or both null, which the branches below depend on.
    if (chip && chip->removed()) chip = nullptr;
    Item* item = chip ? chip->item : nullptr;
    if (!item) chip = nullptr;
    show(infoButton, chip != nullptr);
    show(infoIcon, chip != nullptr);
    // Stopped on every rebuild before a new one may start, so at most one countdown runs however
    // often the bar is refreshed.
    currentTimerCoroutine.stop();
    show(timePanel, false);
    if (chip) {
        if (Chip* shown = infoIconChip.get()) {
            shown->item = item;
            shown->updateView();
        }
        if (item->isSource && !chip->dropAvailable()) {
            show(timePanel, true);
            write(timeText, remaining(chip));
            // On an inactive bar only the text is written; OnEnable rebuilds and starts the
            // routine then.
            if (gameObject()->activeInHierarchy()) currentTimerCoroutine = StartCoroutine(countdown());
        }
    }

    // The undo message wins over the description of whatever chip is selected now.
    if (s().needUndoButton) {
        write(itemTitleText, "");
        write(itemDescText, L::s("Some items are rarer than the others. You may still cancel the item sale."));
    } else if (!item) {
        write(itemTitleText, "");
        write(itemDescText, L::s("TAP an item to see information about it"));
    } else {
        write(itemTitleText, L::s(item->title));
        // An item's own description comes first; without one, the top of a chain gets the maximum
        // level text and the others repeat their title.
        if (!item->desc.empty())
            write(itemDescText, ItemExtensions::Describe(item->desc, item));
        else if (!item->next())
            write(itemDescText,
                  L::s("This item is at <color=#bb4400>maximum level</color> and can't be merged any futher."));
        else
            write(itemDescText, L::s(item->title));
    }

    // All flags start false, the chain below takes one branch, and the shows after it apply every
    // flag. A new button needs its flag in both places, or it would linger from the previous
    // selection.
    bool sell = false, speedUp = false, bubble = false, bubbleAd = false, openChest = false, speedUpChest = false;
    bool webUnlock = false, speedUpAd = false, levelUp = false, split = false;
    // Tested first, so that a bubble holding a chest or a source offers breaking and not the
    // actions of its item. A bubble with no seconds left falls through to the later branches.
    if (chip && chip->isBubble() && chip->bubbleSecondsLeft > 0) {
        write(bubblePriceText, std::to_string(chip->bubblePrice()));
        write(itemDescText, L::s(chip->isBubbleAd() ? "You can break bubble and get the item."
                                                    : "You can break bubble and get the item by using gems."));
        write(bubbleSecondsLeftText,
              std::to_string(static_cast<long long>(std::trunc(chip->bubbleSecondsLeft))) + L::s("s"));
        bubble = true;
        bubbleAd = chip->isBubbleAd();
    } else if (chip && item->isChest() && chip->lastDropTime() == engine::DateTime::MinValue) {
        // whole minutes rounded up: a chest of seconds must not read as opening in 0 minutes
        const int seconds = std::max(item->rechargeDuration, 0);
        // 90 seconds give 1 + 1 = 2 minutes, 120 give 2, and a duration of zero or less reads as
        // 0.
        write(openChestTimeText, std::to_string(seconds / 60 + (seconds % 60 != 0 ? 1 : 0)) + L::s("m"));
        openChest = true;
    } else if (chip && item->isChest() && !chip->dropAvailable()) {
        // the price shown is the price charged
        const int left = item->rechargeDuration -
                         static_cast<int>(std::trunc((engine::Clocks::Now() - chip->lastDropTime()).TotalSeconds()));
        // Rounded down here, but never below 1: 150 seconds left read as 2 minutes, 59 or fewer as
        // 1.
        const int minutes = left <= 59 ? 1 : left / 60;
        write(SpeedUpChestSecondsLeftText, std::to_string(minutes) + L::s("m"));
        write(SpeedUpChestPriceText, std::to_string(chip->speedUpChestPrice()));
        speedUpChest = true;
    } else if (!chip || item->consumable() || chip->trash() != 0) {
        // Consumables and covered chips are not for sale. Only a trash value of 1 can be cleared
        // for gems; other covered chips get no button at all.
        if (chip && chip->trash() == 1) {
            write(webUnlockPriceText, std::to_string(chip->webUnlockPrice()));
            webUnlock = true;
        }
    } else if (item->isSource && !chip->dropAvailable()) {
        write(speedUpPriceText, std::to_string(chip->speedUpPrice()));
        speedUp = true;
        // The ad is an extra beside the gem price, and goes away once the counter reaches the
        // limit: with a limit of 5, a counter of 4 still shows it and 5 does not.
        speedUpAd = AdController::needAd() && Chip::speedUpAdCounter() < speedUpAdLimit();
    } else if (!item->isSource || LevelController::level() >= 5) {
        // Items that are not sources can be sold at any player level, ready sources only from
        // level 5.
        write(costText, std::to_string(item->cost()));
        sell = true;
        const bool ads = AdController::needAd();
        const bool burst = AdController::needBurstAd();
        // Level-up is tried before split, so at most one of them shows. Seven hours after the last
        // level-up ad, burst ads allow another (7 >= 6); without them 24 hours are needed and the
        // split gets its turn, provided a free cell exists for the second half.
        if (ads && item->mayLevelUpAd && (hoursSince(Chip::levelUpAdDate()) >= (burst ? 6 : 24) || unlimitedAds()))
            levelUp = true;
        else if (ads && item->maySplitAd &&
                 (hoursSince(Chip::splitAdDate()) >= (burst ? 3 : 24) || unlimitedAds()) &&
                 chip->freeNearestCell() != -1)
            split = true;
    }

    if (bubbleSecondsLeftText) bubbleSecondsLeftText->gameObject()->SetActive(bubble);
    show(costButton, sell);
    show(speedUpButton, speedUp);
    show(bubbleButton, bubble);
    show(bubbleAdButton, bubbleAd);
    show(openChestButton, openChest);
    show(SpeedUpChestButton, speedUpChest);
    show(webUnlockButton, webUnlock);
    show(speedUpAdButton, speedUpAd);
    show(levelUpButton, levelUp);
    show(splitButton, split);

    if (openChest) {
        // one chest opens at a time
        bool another = false;
        // Every chip is looked at except the selected one; a single opening chest disables the
        // button and shows the child text that explains it.
        for (const auto& ref : ItemsController::chips())
            if (Chip* other = ref.get(); other && other != chip && opening(other)) another = true;
        if (auto* b = openChestButton->GetComponent<engine::Button>()) b->interactable = !another;
        if (engine::GameObject* why = openChestButton->child("AnotherChestText")) why->SetActive(another);
    }

    show(undoButton, s().needUndoButton);
    if (s().needUndoButton)
        if (Item* sold = Chip::deletedItem()) write(undoPriceText, std::to_string(sold->cost()));
    // The offer lasts for one rebuild: the next updateView hides the undo button unless the flag
    // was set again.
    s().needUndoButton = false;

    // Must follow the price text written above, because the free offer overwrites it.
    if (speedUp) offerFreeSpeedUp(chip);
}

// Once per installation, the first recharging early toolbox after the seventh task of the first room is
// sped up for free, with the tutorial hand on the button.
void GameUI::offerFreeSpeedUp(Chip* chip) {
    if (!chip || chip->isDragging || !speedUpButton) return;
    const std::string& id = chip->item->id;
    if (id != "Toolbox_5" && id != "Toolbox_6" && id != "Toolbox_7") return;
    auto& prefs = engine::App::current().prefs();
    if (!taskCompleted("1_Task_1_7") || prefs.GetInt("TUTORIAL_SPEEDUP", 0) != 0) return;
    write(speedUpPriceText, L::s("free"));
    TutorialController::instantiateHandSeparately(speedUpButton.get(), nullptr, true);
    // Stored as soon as the offer appears, so later rebuilds do not bring the hand back.
    prefs.SetInt("TUTORIAL_SPEEDUP", 1);
}

void GameUI::sellChipClick() {
    // the sale refreshes the bar as the selected chip goes, with its undo
    if (Chip* chip = Chip::instance(); chip && chip->id != -1 && !chip->removed()) chip->sell();
}

void GameUI::undoClick() {
    Item* sold = Chip::deletedItem();
    // Checked before the sale is forgotten, so a player who is short of coins keeps the record and
    // can still undo later.
    if (!sold || Currency::GetValue(ItemType::Coin) < sold->cost()) return;
    // forgotten first: the coins go back once, however often the button is pressed
    const int cell = Chip::deletedCellId();
    Chip::forgetDeleted();
    if (!Currency::SpendCoin(sold->cost(), "UndoSell")) return;
    // its own cell when it is still free, else the free cell nearest to it, else the storage box
    const int target = FieldController::freeCellNearest(cell);
    if (Chip* chip = target == -1 ? nullptr : Chip::create(sold, target)) {
        // A restored source counts its last drop from this moment, whatever its state was when
        // sold.
        if (sold->isSource) chip->lastDropTime(engine::Clocks::Now());
        FieldController::searchHint(chip, true, false);
        chip->jump(chip->transform().position());
    } else {
        StorageController::addItem(sold);
    }
    updateView();
}

void GameUI::speedUpChipClick() {
    if (Chip* chip = Chip::instance()) chip->speedUpBuy();
}

void GameUI::bubbleBreakChipClick() {
    if (Chip* chip = Chip::instance()) chip->bubbleBreakBuy();
}

void GameUI::openChestClick() {
    Chip* chip = Chip::instance();
    // Only an untouched chest passes. Once the time is stamped a second press returns here, so the
    // task step is counted once per chest. That no other chest is opening is ensured by
    // updateView, which disables the button.
    if (!chip || !chip->item || !chip->item->isChest() || chip->lastDropTime() != engine::DateTime::MinValue) return;
    chip->lastDropTime(engine::Clocks::Now());
    chip->updateView();
    updateView();
    EpicTask::setStep(EpicTaskType::OpenChest, 1);
}

void GameUI::speedUpChestClick() {
    Chip* chip = Chip::instance();
    if (!opening(chip)) return;
    // Read once, so the balance check and the charge use the same number even though the price may
    // depend on the time left.
    const int price = chip->speedUpChestPrice();
    if (Currency::GetValue(ItemType::Gem) < price) {
        showShop("Gems");
        return;
    }
    if (!Currency::SpendGem(price, "SpeedUpChest")) return;
    // Moves the start back by 999999 seconds, about eleven and a half days, so a chest with a
    // shorter rechargeDuration has no time left.
    chip->lastDropTime(engine::Clocks::Now().AddSeconds(-999999));
    chip->updateView();
    updateView();
}

void GameUI::webUnlockClick() {
    Chip* chip = Chip::instance();
    if (!chip || chip->removed() || chip->trash() != 1) return;
    const int price = chip->webUnlockPrice();
    if (Currency::GetValue(ItemType::Gem) < price) {
        showShop("Gems");
        return;
    }
    if (!Currency::SpendGem(price, "WebUnlock")) return;
    chip->trash(0);
    chip->updateView();
    // The hint search comes after the cover is cleared, so it sees the chip uncovered.
    FieldController::searchHint(chip, true, false);
    updateView();
}

// The ad rewards act on the chip selected when the video began, and only while it is still there.
void GameUI::speedUpAdClick() {
    engine::Ref<Chip> chip = Chip::instance();
    if (!chip) return;
    // giveReward is one shared slot that each ad click overwrites, so it is set right before its
    // own video. The closure holds a Ref, tested again on arrival because the chip may be gone by
    // then.
    AdController::giveReward() = [chip] {
        if (!chip || chip->removed()) return;
        chip->speedUp();
        // Counted in the reward and not at the click, and before the rebuild, so the bar compares
        // the new count with the limit.
        Chip::speedUpAdCounter(Chip::speedUpAdCounter() + 1);
        if (auto* bar = instance()) bar->updateView();
    };
    AdController::ShowRewarded("mission_mfzs");
}

void GameUI::levelUpAdClick() {
    engine::Ref<Chip> chip = Chip::instance();
    if (!chip) return;
    AdController::giveReward() = [chip] {
        // At the top of its chain the item has no next level, and the chip is left as it is.
        if (!chip || chip->removed() || !chip->item || !chip->item->next()) return;
        // Cell and item are read first: the old chip has to leave the cell before its successor is
        // made there.
        const int cell = chip->cellId();
        Item* like = chip->item;
        chip->remove();
        createLevel(like, like->level + 1, cell);
        if (auto* bar = instance()) bar->updateView();
        Chip::levelUpAdDate(engine::Clocks::Now());
    };
    AdController::ShowRewarded("fast_mfzs");
}

void GameUI::splitAdClick() {
    engine::Ref<Chip> chip = Chip::instance();
    if (!chip) return;
    AdController::giveReward() = [chip] {
        // Level 1 has nothing below it to split into. Otherwise a level 4 chip becomes two of
        // level 3.
        if (!chip || chip->removed() || !chip->item || chip->item->level <= 1) return;
        const int cell = chip->cellId();
        // Found while the chip still holds its own cell; -1 when the board is full.
        const int other = chip->freeNearestCell();
        Item* like = chip->item;
        chip->remove();
        createLevel(like, like->level - 1, cell);
        // the second half goes to the storage box when the board filled up meanwhile
        if (!createLevel(like, like->level - 1, other))
            for (Item* item : ItemsController::items())
                if (item && item->type == like->type && item->level == like->level - 1) {
                    StorageController::addItem(item);
                    break;
                }
        if (auto* bar = instance()) bar->updateView();
        Chip::splitAdDate(engine::Clocks::Now());
    };
    AdController::ShowRewarded("buff_mfzs");
}

void GameUI::bubbleBreakAdClick() {
    engine::Ref<Chip> chip = Chip::instance();
    if (!chip) return;
    AdController::giveReward() = [chip] {
        if (chip) chip->bubbleBreak();
    };
    AdController::ShowRewarded("extra_mfzs");
}
