#include "game/ui/TipsUI.h"

#include "engine/core/Log.h"
#include "game/core/L.h"

namespace {
// How long a toast stays when its package lacks the animation that times it.
constexpr float kFallbackSeconds = 2.0f;
}  // namespace

TipsUI::TipsUI(std::string text) : desc(std::move(text)) {
    CreateUI(
        "CommonUI", "TipsUI", [this](const std::any&) { onCreated(); }, false);
}

void TipsUI::onCreated() {
    engine::GComponent* view = mainView.get();
    view->setTouchable(false);
    if (engine::GObject* txt = view->GetChild("txt")) txt->setText(L::s(desc));
    if (engine::Transition* t0 = view->GetTransition("t0")) {
        t0->Play(1, 0, [this] { dispose(); });
        return;
    }
    engine::Log::Warning("TipsUI has no transition t0");
    doOnce(kFallbackSeconds, [this](const std::any&) { dispose(); });
}
