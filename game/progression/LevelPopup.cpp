#include "game/progression/LevelPopup.h"

#include <algorithm>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/tween/Tween.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/AudioController.h"
#include "game/core/L.h"
#include "game/economy/Currency.h"
#include "game/offers/OffersController.h"
#include "game/progression/EpicTask.h"
#include "game/progression/LevelController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AppsFlyerController.h"
#include "game/ui/Popup.h"

namespace {

// The reward chip of a slot: the one it holds, else a new one from the board's chip template. Only a
// view until it is claimed: it has no record and lies in no cell.
Chip* slotChip(engine::GameObject* slot) {
    if (engine::GameObject* existing = slot->child("Chip")) {
        if (Chip* chip = existing->GetComponent<Chip>()) return chip;
        engine::DestroyImmediate(existing);  // a "Chip" that is no chip cannot be claimed
    }
    ItemsController* catalog = ItemsController::instance();
    engine::GameObject* tpl = catalog ? catalog->chipPrefab.get() : nullptr;
    engine::GameObject* go = tpl ? engine::Instantiate(tpl, slot) : engine::GameObject::Create("Chip", slot);
    go->setName("Chip");
    go->SetActive(true);
    auto& t = go->transform();
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.localScale = {1, 1, 1};
    t.setLocalPosition({0, 20, 0});
    Chip* chip = go->GetComponent<Chip>();
    if (!chip) chip = go->AddComponent<Chip>();
    chip->id = -1;
    // a shown reward carries none of the board's markers
    for (auto* marker : {chip->checkmarkIcon.get(), chip->selectionIcon.get(), chip->rechargeTimerIcon.get(),
                         chip->bubbleIcon.get(), chip->bubbleAdIcon.get(), chip->infoIcon.get(), chip->webIcon.get(),
                         chip->boxIcon.get()})
        if (marker) marker->SetActive(false);
    return chip;
}

// The slot's fourth ancestor, or the highest one it has: a claimed chip keeps flying from there while
// the slot is hidden.
engine::GameObject* flightParent(engine::GameObject* slot) {
    engine::GameObject* at = slot;
    for (int i = 0; i < 4 && at->parent(); ++i) at = at->parent();
    return at;
}

}  // namespace

void LevelPopup::Start() { setupView(); }

void LevelPopup::OnEnable() { setupView(); }

void LevelPopup::updateView() { engine::Log::Info("LevelPopup updateView"); }

void LevelPopup::setupView() {
    const int lvl = LevelController::level();
    if (txt) txt->text = std::to_string(engine::Mathf::AddClamped(lvl, 1));
    const LevelReward* row = LevelController::rewardRow(lvl);
    if (engine::GameObject* group = rewardsGroup.get()) {
        const std::size_t count = row ? row->items.size() : 0;
        for (std::size_t i = 0; i < group->childCount(); ++i) {
            engine::GameObject* slot = group->child(static_cast<int>(i));
            if (i >= count || !row->items[i]) {
                slot->SetActive(false);
                continue;
            }
            Item* item = row->items[i];
            slot->SetActive(true);
            Chip* chip = slotChip(slot);
            chip->item = item;
            chip->updateView();
            engine::Tween::KillAll(slot);
            slot->transform().localScale = {0, 0, 0};
            engine::Tween::Scale(slot, 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
            if (engine::GameObject* title = slot->child("TitleText"))
                if (auto* text = title->GetComponent<engine::Text>()) text->text = L::s(item->title);
        }
    }
    if (levelUpButton) levelUpButton->interactable = LevelController::availableToLevelUp();
    refreshProgress();
}

void LevelPopup::refreshProgress() {
    engine::GameObject* bar = expProgress.get();
    if (!bar) return;
    const int lvl = LevelController::level();
    const int from = LevelController::expSumToLevel(lvl);
    const int to = LevelController::expSumToLevel(engine::Mathf::AddClamped(lvl, 1));
    const int exp = Currency::GetValue(ItemType::Exp);
    if (auto* slider = bar->GetComponent<engine::Slider>()) {
        slider->setMinValue(0);
        slider->setMaxValue(static_cast<float>(std::max(0, to - from)));
        slider->SetValueWithoutNotify(static_cast<float>(std::clamp(exp - from, 0, std::max(0, to - from))));
    }
    if (engine::GameObject* label = bar->child("ExpText"))
        if (auto* text = label->GetComponent<engine::Text>())
            text->text = std::to_string(std::max(0, exp - from)) + "/" + std::to_string(std::max(0, to - from));
}

void LevelPopup::levelUpClick() {
    // The button is only a view of the rule: a tap that slips through (a second one before it greys)
    // must not pay a level the experience does not cover.
    if (!LevelController::availableToLevelUp()) {
        engine::Log::Info("level-up refused: the experience does not reach level " +
                          std::to_string(engine::Mathf::AddClamped(LevelController::level(), 1)));
        if (levelUpButton) levelUpButton->interactable = false;
        return;
    }
    if (engine::GameObject* group = rewardsGroup.get()) {
        for (std::size_t i = 0; i < group->childCount(); ++i) {
            engine::GameObject* slot = group->child(static_cast<int>(i));
            if (!slot->activeSelf()) continue;
            engine::GameObject* chipGo = slot->child("Chip");
            Chip* chip = chipGo ? chipGo->GetComponent<Chip>() : nullptr;
            if (chip) chipGo->SetParent(flightParent(slot), true);
            slot->SetActive(false);
            if (chip) chip->claim(true);
        }
    }
    const int lvl = LevelController::level() + 1;
    LevelController::level(lvl);
    afterLevelUp(lvl);

    if (LevelController::availableToLevelUp()) {
        setupView();  // one large gain covers the next level too: its rewards come up at once
        return;
    }
    if (levelUpButton) levelUpButton->interactable = false;
    if (Popup* popup = GetComponent<Popup>()) popup->hidePopup(kCloseDelay);
}

void LevelPopup::afterLevelUp(int lvl) {
    const std::string text = std::to_string(lvl);
    engine::Log::Error("level====>" + text);
    engine::PublisherSdk::current().sendCustomEvent("self_merge", {{"level", text}});
    if (txt) txt->text = text;
    refreshProgress();
    if (Currency* counter = Currency::exp_()) counter->updateView();  // the header's bar starts the new level
    if (OffersController* offers = OffersController::instance()) offers->afterLevel();
    EpicTask::setStep(EpicTaskType::NewLevel, 1);
    if (AudioController* audio = AudioController::instance()) AudioController::play(audio->levelUpAdventureSound.get());
    AnalyticsController::sendEvent("LevelUp", {{"PlayerLevel", lvl}});
    if (lvl < 6 || (lvl <= 30 && lvl % 5 == 0)) AppsFlyerController::sendEvent("af_levelup_" + text);
}
