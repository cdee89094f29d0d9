/*
 * Makes the picture of a reward: create picks the template by the reward's kind and clones it
 * under the parent, then init fills in the sprite and the texts.
 */
#include "game/offers/GoldenPassRewardIcon.h"

#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/board/Item.h"
#include "game/core/L.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/GoldenPassReward.h"

void GoldenPassRewardIcon::init(GoldenPassReward* reward) {
    if (!reward) return;
    // Other kinds keep the template's own sprite, and so does an item reward that names no item.
    if (reward->type == GoldenPassRewardType::Item && reward->item && icon)
        icon->sprite = reward->item->sprite();
    if (countText) countText->text = "x" + std::to_string(reward->count);
    if (minutesText) minutesText->text = std::to_string(reward->minutes) + L::s("分钟");
}

engine::GameObject* GoldenPassRewardIcon::create(GoldenPassReward* reward, engine::GameObject* parent) {
    if (!reward || !parent) return nullptr;
    const auto& templates = GoldenPassController::rewardsPrefabs_();
    // The kind's number is the index into the templates, so the scene's list must follow the
    // enum's values. With 5 templates, kind 5 is already out of range.
    const auto kind = static_cast<std::size_t>(reward->type);
    if (kind >= templates.size() || !templates[kind]) {
        engine::Log::Error("golden pass: no reward picture for kind " + std::to_string(kind));
        return nullptr;
    }
    auto* go = engine::Instantiate(templates[kind].get(), parent);
    go->SetActive(true);
    go->transform().setLocalPosition({0, 0, 0});
    if (auto* view = go->GetComponent<GoldenPassRewardIcon>()) view->init(reward);
    return go;
}
