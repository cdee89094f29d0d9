#include "game/ui/RewardPopup.h"

#include <algorithm>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "game/core/L.h"

std::string& RewardPopup::icon() {
    return s().icon;
}

engine::Ref<engine::GameObject>& RewardPopup::iconGO() {
    return s().iconGO;
}

int& RewardPopup::count() {
    return s().count;
}

std::string& RewardPopup::title() {
    return s().title;
}

void RewardPopup::OnEnable() {
    updateView();
}

void RewardPopup::updateView() {
    if (countText) countText->text = "x" + std::to_string(count());

    engine::GameObject* source = iconGO().get();
    if (engine::GameObject* holder = imageTr.get()) {
        // At once, not at the end of the frame: shown twice in one frame it still holds one copy.
        if (engine::GameObject* last = holder->child(0); last && last != source)
            engine::DestroyImmediate(last);
        if (source) {
            // centred in the holder, wherever the original sat in its own parent
            if (engine::GameObject* copy = engine::Instantiate(source, holder)) {
                auto& t = copy->transform();
                t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0.5f};
                t.anchoredPosition = {0, 0};
                // a product's small picture fills the holder
                const engine::Vector2 own = t.sizeDelta, room = holder->transform().sizeDelta;
                if (own.x > 0 && own.y > 0 && room.x > 0 && room.y > 0) {
                    const float k = std::min(room.x / own.x, room.y / own.y);
                    t.localScale = {k, k, 1};
                }
            }
        }
    }
    if (image) {
        if (source) {
            image->setEnabled(false);
        } else {
            image->sprite = icon();
            image->setEnabled(true);
        }
    }

    if (titleText) titleText->text = L::s(title());
}
