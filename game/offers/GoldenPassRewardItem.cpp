/*
 * Runs one reward slot of the ladder, from finding its reward to paying it out. The slot's place
 * in the hierarchy decides what it shows: bind takes the level from the row's index and the reward
 * from the slot's own index on its track. refresh then sets the lock, the buttons and the claimed
 * mark from the reward's state, and claimClick checks, grants, stores the claim and announces it,
 * in that order. A slot left without a reward ignores both.
 */
#include "game/offers/GoldenPassRewardItem.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/board/Chip.h"
#include "game/board/InventoryController.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/offers/GoldenPass.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/GoldenPassReward.h"
#include "game/offers/GoldenPassRewardIcon.h"
#include "game/offers/VipController.h"
#include "game/progression/LevelController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/SDKManager.h"
#include "game/ui/UIController.h"

namespace {
int periodSeconds(int count) {
    // Multiplied as long long and then clamped: 3 periods give 900 seconds, a negative count gives
    // 0 and a huge one stops at the largest int instead of overflowing.
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(count) * 300, 0, std::numeric_limits<int>::max()));
}

void show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void GoldenPassRewardItem::Awake() {
    // A repeated call would put a second picture into the slot.
    if (bound_) return;
    bound_ = true;
    if (paidItemButton)
        paidItemButton->onClick.Bind(
            this, [](GoldenPassRewardItem&) { UIController::showPopup("BuyGoldenPassPopup"); });
    bind();
}

void GoldenPassRewardItem::bind() {
    // The slot sits in a group and the group in a level row, so the row's sibling index is the
    // level. GoldenPassPopup destroys old rows before it adds new ones, which keeps that index
    // right.
    engine::GameObject* group = gameObject()->parent();
    engine::GameObject* row = group ? group->parent() : nullptr;
    const int level = row ? row->transform().GetSiblingIndex() : 0;
    const int place = transform().GetSiblingIndex();
    std::vector<GoldenPassReward*> candidates, levelZero;
    for (GoldenPassReward* r : GoldenPass::rewards_()) {
        if (!r || r->free != free) continue;
        if (r->level == level) candidates.push_back(r);
        if (r->level == 0) levelZero.push_back(r);
    }
    reward = nullptr;
    // Slot index 1 in row 4 takes the second level 4 reward of its track. If that level has just
    // one, the slot stays empty; level 0 stands in only where the level has none at all on this
    // track.
    if (place < static_cast<int>(candidates.size())) {
        reward = candidates[static_cast<std::size_t>(place)];
        // Through this link GoldenPassPopup finds the slot whose claim button it should animate.
        reward->rewardItem = this;
    } else if (candidates.empty() && place < static_cast<int>(levelZero.size())) {
        reward = levelZero[static_cast<std::size_t>(place)];  // shown, not linked
    }
    if (!reward) {
        // a pass with nothing here: an empty slot rather than someone else's reward
        for (engine::GameObject* go : {lockGO.get(), claimedGO.get(), claimButton.get(), vipButton.get()})
            show(go, false);
        return;
    }
    GoldenPassRewardIcon::create(reward, rewardTr.get());
    show(claimedGO.get(), reward->claimed());
}

void GoldenPassRewardItem::OnEnable() {
    refresh();
}

void GoldenPassRewardItem::refresh() {
    if (!reward) return;
    const bool vipMissing = reward->vip && !VipController::vip();
    const bool bought = GoldenPassController::isBought();
    const bool available = reward->availableClaim();
    // The purchase matters to the paid track alone, while missing VIP locks a reward on either
    // track.
    show(lockGO.get(), reward->free ? vipMissing : (!bought || vipMissing));
    show(claimButton.get(), available);
    show(vipButton.get(), vipMissing);
    show(claimedGO.get(), reward->claimed());
    // The click opens the purchase popup, so it is switched off once the pass is bought. Free
    // slots keep the button as it is.
    if (paidItemButton && !reward->free)
        paidItemButton->setEnabled(!(bought || reward->claimed() || available || reward->vip));
}

void GoldenPassRewardItem::claimButtonAnim(float delay) {
    engine::GameObject* button = claimButton.get();
    if (!button || button->activeSelf()) return;
    // Shrunk before it is activated, so it stays unseen through the delay and then grows from
    // nothing.
    button->transform().localScale = {0, 0, 0};
    button->SetActive(true);
    engine::Tween::Scale(button, 1.0f, 1.0f).SetDelay(delay);
}

void GoldenPassRewardItem::showVipClick() {
    VipController::showPopup("GoldenPass");
}

Item* GoldenPassRewardItem::displayItem(GoldenPassReward* reward) {
    if (!reward) return nullptr;
    // Reward kinds and item types are matched by name, so a kind whose text is no item type has no
    // chip to show.
    auto type = ItemTypeNames::Parse(engine::DataAssetEnum<GoldenPassRewardType>::text(reward->type));
    if (!type) return nullptr;
    using Type = GoldenPassRewardType;
    const bool levelThree = reward->type == Type::Coin || reward->type == Type::Gem ||
                            reward->type == Type::Energy || reward->type == Type::Exp ||
                            reward->type == Type::GoldenStar;
    // The five kinds above need an item of level 3; the others take the first item of their type.
    for (Item* item : ItemsController::items())
        if (item && item->type == *type && (!levelThree || item->level == 3)) return item;
    return nullptr;
}

// True means the reward is settled and claimClick may mark it claimed; false leaves it open. Cases
// that return skip the chip at the end, cases that break reach it. The caller has already made
// sure that there is a reward.
bool GoldenPassRewardItem::grant() {
    auto& bus = EventManager::GetInstance();
    using Type = GoldenPassRewardType;
    engine::GameObject* from = rewardTr ? rewardTr.get() : gameObject();
    switch (reward->type) {
        case Type::InventorySlot:
            InventoryController::addSlots(reward->count);
            return true;
        case Type::LevelUp: {
            // The experience still lacking for the next level: with a total of 100 needed and 70
            // held it is 30, and 31 is added. If more than the total is held, the amount is 1,
            // never negative.
            const int missing =
                LevelController::expSumToLevel(engine::Mathf::AddClamped(LevelController::level(), 1)) -
                Currency::GetValue(ItemType::Exp);
            Currency::AddExp(std::max(0, missing) + 1, "", false);
            return true;
        }
        case Type::InfiniteEnergy_dont_use:
            // Nothing is granted, yet the reward counts as settled and does not stay on offer.
            return true;
        case Type::Item:
            if (!reward->item) {
                // nothing to give: it stays unclaimed, for a mended pass to pay
                engine::Log::Error("golden pass reward " + std::to_string(reward->id) + " names no item");
                return false;
            }
            // Here the chip is the grant itself, so no display chip follows.
            Chip::createAndClaimChip(reward->item, from, {0, 0, 0}, 0, true);
            return true;
        case Type::InfiniteEnergy:
            Currency::AddInfiniteEnergyTime(periodSeconds(reward->count));
            bus.DispatchEvent(CustomEventType::INFINITE);
            break;
        case Type::InfiniteEnergy2:
            Currency::AddInfiniteEnergyTime2(periodSeconds(reward->count));
            bus.DispatchEvent(CustomEventType::INFINITE);
            break;
        default:
            if (auto type = ItemTypeNames::Parse(engine::DataAssetEnum<Type>::text(reward->type)))
                Currency::Add(*type, reward->count, "GoldenPass", false);
            break;
    }
    // granted above: the chip only shows the way home
    if (Item* shown = displayItem(reward)) Chip::createAndClaimChip(shown, from, {0, 0, 0}, 0, false);
    return true;
}

void GoldenPassRewardItem::claimClick() {
    // Availability is tested again at the click, so a second tap finds the reward claimed and
    // stops. Granting comes before the mark, because a failed grant must leave the reward
    // unclaimed.
    if (!reward || !reward->availableClaim() || !grant()) return;
    reward->claimed(true);
    // Sent after the claim is stored, so listeners that ask the reward already find it claimed.
    EventManager::GetInstance().DispatchEvent(CustomEventType::GOLDREWARD_CLAIM);
    AnalyticsController::sendEvent(
        "GoldenPassItemClaim",
        {{"Id", reward->id},
         {"Free", reward->free},
         {"LevelGP", GoldenPassController::level()},
         {"LastCompletedTask", engine::App::current().prefs().GetString("LAST_COMPLETED_TASK", "")},
         {"EventId", EventController::currentEventId()}});
    SDKManager::SendGameAwardsTj(std::to_string(reward->id), true);
    show(claimButton.get(), false);
    show(claimedGO.get(), true);
}
