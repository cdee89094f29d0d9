#include "game/progression/Furniture.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "game/core/AudioController.h"
#include "game/progression/Task.h"
#include "game/ui/UIController.h"

Furniture* Furniture::instance() { return s().instance.get(); }
void Furniture::instance(Furniture* furniture) { s().instance = furniture; }

void Furniture::Awake() {
    if (task) task->furniture = this;
}

void Furniture::OnDestroy() {
    if (task && task->furniture.get() == this) task->furniture = nullptr;
}

void Furniture::variantClick() {
    instance(this);
    UIController::showPopup("VariantsPopup");
    animVariantAppear(task ? std::max(0, task->variant()) : 0);
}

void Furniture::endLookAt() {}

void Furniture::updateView() {
    const bool completed = task && task->completed();
    const bool open = task && !completed && task->active();
    const int chosen = completed ? task->variant() : -1;
    if (defaultObject) defaultObject->SetActive(!completed);
    if (taskBadge) taskBadge->SetActive(open);
    for (std::size_t i = 0; i < variants.size(); ++i)
        if (variants[i]) variants[i]->SetActive(static_cast<int>(i) == chosen);
}

void Furniture::animVariantAppear(int variantId) {
    if (variantId >= 0 && variantId < static_cast<int>(variants.size()))
        if (engine::GameObject* variant = variants[static_cast<std::size_t>(variantId)].get()) {
            variant->transform().localScale = {0.5f, 0.5f, 0.5f};
            engine::Tween::Scale(variant, 1.0f, 1.0f).SetEase(engine::Ease::OutElastic);
        }
    if (AudioController* audio = AudioController::instance()) AudioController::play(audio->furniturePlaceSound);
}
