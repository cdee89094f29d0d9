#include "game/minigames/ADPlayMainUI.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/Debuger.h"

ADPlayMainUI::ADPlayMainUI() {
    CreateUI("ADPlayUI", "ADPlayMainUI", nullptr, false);
}

void ADPlayMainUI::AddEvents() {
    engine::GComponent* view = mainView.get();
    auto listen = [&](const std::string& child, std::function<void()> fn) {
        engine::GObject* button = view->GetChild(child);
        if (!button) {
            engine::Log::Error("ADPlayMainUI lacks " + child);
            return;
        }
        listeners_.push_back({button, button->onClick.Add(std::move(fn))});
    };
    listen("closeBtn", [this] { closeClick(); });
    for (int game = 1; game <= kGameCount; ++game)
        listen("game" + std::to_string(game), [this, game] { gameClick(game); });
}

void ADPlayMainUI::RemoveEvents() {
    for (auto& l : listeners_)
        if (engine::GObject* button = l.button.get()) button->onClick.Remove(l.id);
    listeners_.clear();
}

void ADPlayMainUI::closeClick() {
    dispose();
}

void ADPlayMainUI::gameClick(int game) {
    Debuger::Log("mini-game " + std::to_string(game) + " asked for; the mini-games are not in this build");
}
