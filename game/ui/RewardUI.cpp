#include "game/ui/RewardUI.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace {

// A line of the window: hidden without a count, else its "num" shows "x" and the count.
void showLine(engine::GComponent* view, const char* name, int count) {
    engine::GObject* line = view->GetChild(name);
    if (!line || !line->asCom()) {
        engine::Log::Warning(std::string("RewardUI has no line ") + name);
        return;
    }
    if (count <= 0) {
        line->setVisible(false);
        return;
    }
    if (engine::GObject* num = line->asCom()->GetChild("num")) num->setText("x" + std::to_string(count));
}

}  // namespace

RewardUI::RewardUI(int coinNum, int gemNum, std::function<void()> callback, bool isDouyin)
    : _coinNum(coinNum), _gemNum(gemNum), _callback(std::move(callback)), _isDouyin(isDouyin) {
    CreateUI(
        "CommonUI", isDouyin ? "RewardUI2" : "RewardUI", [this](const std::any&) { onCreated(); }, false);
}

void RewardUI::onCreated() {
    engine::GComponent* view = mainView.get();
    if (!_isDouyin) {
        showLine(view, "coin", _coinNum);
        showLine(view, "gem", _gemNum);
    }
    if (engine::GObject* mask = view->GetChild("mask"))
        mask->onClick.Add([this] { HideUI(); });
    else
        engine::Log::Warning("RewardUI has no mask to close it");
}

void RewardUI::runCallback() {
    if (!_callback) return;
    auto once = std::move(_callback);
    _callback = nullptr;
    once();
}

void RewardUI::HideUI() {
    runCallback();
    dispose();
}

void RewardUI::dispose() {
    if (hasDispose) return;
    BaseSprite::dispose();
    // Closed some other way than by its mask: the opener's grant still runs.
    runCallback();
}
