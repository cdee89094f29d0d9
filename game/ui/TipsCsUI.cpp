/*
 * Builds the toast from the TipsUI component of CommonUI, passes desc through L::s into its text,
 * then lets the end of transition t0 dispose it, or a 2 second timer when the view has no t0.
 */
#include "game/ui/TipsCsUI.h"

#include "engine/core/Log.h"
#include "game/core/L.h"

namespace {
constexpr float kFallbackSeconds = 2.0f;
}  // namespace

TipsCsUI::TipsCsUI(std::string text) : desc(std::move(text)) {
    CreateUI(
        "CommonUI", "TipsUI", [this](const std::any&) { onCreated(); }, false);
}

void TipsCsUI::onCreated() {
    engine::GComponent* view = mainView.get();
    if (engine::GObject* txt = view->GetChild("txt")) txt->setText(L::s(desc));
    if (engine::Transition* t0 = view->GetTransition("t0")) {
        t0->Play(1, 0, [this] { dispose(); });
        return;
    }
    engine::Log::Warning("TipsCsUI has no transition t0");
    doOnce(kFallbackSeconds, [this](const std::any&) { dispose(); });
}
