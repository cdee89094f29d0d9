#include "game/ui/Badge.h"

#include <string>

#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "game/board/BookCsUI.h"

engine::Event<BadgeType>& Badge::Refreshed() { return s().refreshed; }

const std::vector<engine::Ref<Badge>>& Badge::badges() { return s().badges; }

void Badge::Awake() {
    s().badges.emplace_back(this);
    updateView(BadgeType::All);
}

void Badge::updateView(BadgeType badgeType) {
    s().refreshed.Invoke(badgeType);
    const auto snapshot = s().badges;  // a badge made by a listener waits for the next refresh
    for (const auto& ref : snapshot) {
        Badge* badge = ref.get();
        if (!badge || (badgeType != BadgeType::All && badge->type != badgeType)) continue;
        badge->show(count(badge->type));
    }
}

int Badge::count(BadgeType type) {
    switch (type) {
        case BadgeType::Book:
            return BookCsUI::GetUnGetRewardNum();
        default:
            return 0;
    }
}

void Badge::show(int value) {
    gameObject()->SetActive(value > 0);
    if (counterText) counterText->text = std::to_string(value);
}
