#include "game/progression/Furniture.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "game/core/AudioController.h"
#include "game/core/SaveController.h"
#include "game/progression/Task.h"
#include "game/ui/UIController.h"

Furniture* Furniture::instance() { return s().instance.get(); }
void Furniture::instance(Furniture* furniture) { s().instance = furniture; }
std::vector<Task*>& Furniture::roomTasks() { return s().roomTasks; }
bool Furniture::lookAtActive() { return s().lookAtActive; }
void Furniture::lookAtActive(bool on) { s().lookAtActive = on; }
std::map<std::string, bool>& Furniture::furniBuyedRecords() { return s().furniBuyedRecords; }

bool Furniture::GetBuyed(const std::string& taskId, int variantId) {
    if (variantId == 0) return true;
    const std::string key = "FURNITURE_" + taskId + "_VARIANT_" + std::to_string(variantId) + "_AVAILABLE";
    auto& records = s().furniBuyedRecords;
    if (auto it = records.find(key); it != records.end()) return it->second;
    const bool owned = engine::App::current().prefs().GetInt(key, 0) == 1;
    records[key] = owned;
    return owned;
}

void Furniture::SetBuyed(const std::string& taskId, int variantId) {
    const std::string key = "FURNITURE_" + taskId + "_VARIANT_" + std::to_string(variantId) + "_AVAILABLE";
    SaveController::save(key, 1);
    s().furniBuyedRecords[key] = true;
}

bool Furniture::IsFurnNew(const std::string& taskId, int variantId) {
    (void)taskId;
    (void)variantId;
    return false;
}

void Furniture::Start() {
    if (task) task->furniture = this;
}

void Furniture::OnEnable() {}

void Furniture::OnDestroy() {
    if (task && task->furniture.get() == this) task->furniture = nullptr;
}

void Furniture::variantClick() {
    instance(this);
    UIController::showPopup("VariantsPopup");
    animVariantClick(task ? std::max(0, task->variant()) : 0);
}

void Furniture::lookAt() {}
void Furniture::endLookAt() {}

void Furniture::updateView() {
    const bool completed = task && task->completed();
    const bool open = task && !completed && task->active();
    if (defaultFurniture) defaultFurniture->SetActive(!completed);
    if (taskGO) taskGO->SetActive(open);
    if (variantsTr) variantsTr->SetActive(completed);
    if (completed) showSelectedVariant(task->variant());
}

void Furniture::updateTaskView() {}

void Furniture::showSelectedVariant(int variant) {
    if (!variantsTr) return;
    const auto& children = variantsTr->children();
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->SetActive(static_cast<int>(i) == variant);
}

void Furniture::addColliders(int v) { (void)v; }
void Furniture::taskClick() {}

void Furniture::animVariantClick(int variantId) { animVariantAppear(variantId); }

void Furniture::animVariantAppear(int variantId) {
    if (variantsTr && variantId >= 0 && variantId < static_cast<int>(variantsTr->childCount())) {
        engine::GameObject* variant = variantsTr->children()[static_cast<std::size_t>(variantId)].get();
        variant->transform().localScale = {0.5f, 0.5f, 0.5f};
        engine::Tween::Scale(variant, 1.0f, 1.0f).SetEase(engine::Ease::OutElastic);
    }
    if (AudioController* audio = AudioController::instance()) AudioController::play(audio->furniturePlaceSound);
}
