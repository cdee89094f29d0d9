/*
 * Fills one cell of an item chain and pays its discovery reward on a tap. ShowView remembers the
 * item, sets the picture and level, and asks the items catalog whether a reward is waiting; only
 * then do the badge and its pulse appear. A tap goes to rewardClick, which pays through the
 * catalog first and then flies a copy of a chip as decoration. The item remembered by ShowView is
 * the one the tap pays, so ShowView has to run before a tap can do anything.
 */
#include "game/board/ItemActiveInfo.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/tween/Tween.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/board/StorageController.h"
#include "game/core/InitData.h"
#include "game/progression/RoomUI.h"
#include "game/ui/UIController.h"

namespace {
// A reference not set in the editor is skipped, so a cell may lack some of its parts.
void show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// The catalog item of that kind at level 3, whose counter the flying reward is sent to.
Item* levelThree(ItemType type) {
    for (Item* it : ItemsController::GetSameTypeByItem(type))
        if (it->level == 3) return it;
    return nullptr;
}
}  // namespace

void ItemActiveInfo::ShowView(Item* item, bool isActive, const Item* cur) {
    item_ = item;
    gameObject()->SetActive(isActive);
    // The previous tap is dropped before the early return, so a hidden or reused cell does not
    // keep answering for the item it showed before.
    click_.reset();
    if (!isActive || !item) return;

    show(Bg1, cur == item);
    ItemsController* catalog = ItemsController::instance();
    if (catalog && catalog->CanGetReward(item)) {
        const bool gem = item->rewardType == Item::RewardType::Gem;
        show(GemImage, gem);
        show(CoinImage, !gem);
        show(RewardIcon, true);
        if (RewardText) RewardText->text = "x" + std::to_string(item->rewardValue);
        // The pulse loops without end, so a second ShowView on a pulsing cell must not start
        // another one over it.
        if (RewardIcon && !rewardIconTween.IsActive())
            rewardIconTween = engine::Tween::Scale(RewardIcon.get(), 1.1f, 1)
                                  .SetEase(engine::Ease::InOutQuad)
                                  .SetLoops(-1, engine::LoopType::Yoyo);
    } else {
        clearReward();
    }
    if (Btn) {
        // The handler tests its own reference to the cell before calling it.
        engine::Ref<ItemActiveInfo> self = this;
        click_ = Btn->onClick.Subscribe([self] {
            if (self) self->rewardClick();
        });
    }
    if (Icon) Icon->sprite = item->sprite();
    if (LevelText) LevelText->text = std::to_string(item->level);
}

void ItemActiveInfo::OnDisable() { stopPulse(); }

// Killing the tween leaves the badge at whatever size it had reached between 1 and 1.1, so the
// scale is put back by hand.
void ItemActiveInfo::stopPulse() {
    rewardIconTween.Kill();
    rewardIconTween = {};
    if (RewardIcon) RewardIcon->transform().localScale = {1, 1, 1};
}

void ItemActiveInfo::clearReward() {
    show(GemImage, false);
    show(CoinImage, false);
    show(RewardIcon, false);
    if (RewardText) RewardText->text = "";
}

void ItemActiveInfo::rewardClick() {
    stopPulse();
    Item* item = item_;
    ItemsController* catalog = ItemsController::instance();
    if (!item || !catalog) return;
    // This runs before the reward check, so with cheats on a tap stores the item even when no
    // reward is waiting.
    if (InitData::Cheat()) StorageController::addItem(item);
    // PutReward fails when nothing is waiting, which keeps a repeated tap from paying or flying
    // anything.
    if (!catalog->PutReward(item)) return;

    // The reward is paid already: the coin or gem only flies to its counter.
    const bool gem = item->rewardType == Item::RewardType::Gem;
    RoomUI* room = RoomUI::instance();
    Chip* shown = room ? room->taskProgressRewardChip.get() : nullptr;
    UIController* ui = UIController::instance();
    engine::GameObject* parent = ui && ui->splash ? ui->splash->gameObject()->parent() : nullptr;
    engine::GameObject* picture = (gem ? GemImage : CoinImage).get();
    Item* flown = levelThree(gem ? ItemType::Gem : ItemType::Coin);
    // If the flight lacks a part, such as a level 3 item of the currency, it is skipped and the
    // badge is still cleared below.
    if (shown && parent && flown) {
        engine::GameObject* copy = engine::Instantiate(shown->gameObject(), parent);
        copy->SetActive(true);
        copy->transform().setPosition(transform().position());
        copy->transform().localScale = {1, 1, 1};
        if (Chip* chip = copy->GetComponent<Chip>()) {
            chip->setEnabled(false);
            chip->item = flown;
            // The copied chip's own icon gives way to a copy of the badge picture.
            if (chip->icon) chip->icon->gameObject()->SetActive(false);
            if (picture) {
                engine::GameObject* mark = engine::Instantiate(picture, copy);
                mark->SetActive(true);
                // Both anchors at the middle with no offset centre the picture on the chip,
                // whatever anchors it had in the cell.
                mark->transform().anchorMin = mark->transform().anchorMax = {0.5f, 0.5f};
                mark->transform().anchoredPosition = {0, 0};
            }
            chip->claim(false);
        }
    }
    clearReward();
    click_.reset();
}
