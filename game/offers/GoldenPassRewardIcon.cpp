#include "game/offers/GoldenPassRewardIcon.h"

#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "game/board/Item.h"
#include "game/core/L.h"
#include "game/offers/GoldenPassReward.h"

void GoldenPassRewardIcon::init(GoldenPassReward* reward) {
    if (!reward) return;
    if (reward->type == GoldenPassRewardType::Item && reward->item && icon)
        icon->sprite = reward->item->sprite();
    if (countText) countText->text = "x" + std::to_string(reward->count);
    if (minutesText) minutesText->text = std::to_string(reward->minutes) + L::s("分钟");
}
