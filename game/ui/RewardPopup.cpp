#include "game/ui/RewardPopup.h"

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
            if (engine::GameObject* copy = engine::Instantiate(source, holder))
                copy->transform().anchoredPosition = {0, 0};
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
