/*
 * Asks for the tip's view in the constructor and wires it up in onCreated(), the callback that
 * works on the finished view; both buttons end in dispose().
 */
#include "game/liveops/BPEventTips.h"

#include "engine/core/Log.h"
#include "game/core/L.h"
#include "game/progression/RoomUI.h"

BPEventTips::BPEventTips() {
    // With the modal mask: a tap on the tip must not reach the room's badges under it.
    CreateUI(
        "BPEvent", "BPTipsUI", [this](const std::any&) { onCreated(); }, true);
}

void BPEventTips::onCreated() {
    engine::GObject* mc = mainView->GetChild("mc");
    engine::GComponent* panel = mc ? mc->asCom() : nullptr;
    // Without the panel there would be no button to close the tip, and its modal mask would stay
    // over the room.
    if (!panel) {
        engine::Log::Error("BPTipsUI has no panel \"mc\"; the tip closes");
        dispose();
        return;
    }
    for (const char* name : {"title", "desc"})
        if (engine::GObject* text = panel->GetChild(name)) text->setText(L::s(text->text()));
    if (engine::GObject* close = panel->GetChild("cloBtn"))
        close->onClick.Add([this] { dispose(); });
    else
        engine::Log::Warning("BPTipsUI has no close button");
    if (engine::GObject* go = panel->GetChild("goBtn")) {
        go->setText(L::s("Play"));
        go->onClick.Add([this] {
            // With no room the tip just closes.
            if (RoomUI* room = RoomUI::instance()) room->Play();
            dispose();
        });
    } else {
        engine::Log::Warning("BPTipsUI has no go button");
    }
}
