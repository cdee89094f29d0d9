/*
 * Gives the mini-game windows their shared room switch, button hookup and back key. Bound windows
 * sit in one list, oldest first, and a single frame hook, added when that list is first used, runs
 * the close function of the last entry.
 */
#include "game/minigames/ADPlayUtils.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/toolkit/GComponent.h"
#include "game/progression/RoomController.h"

namespace {
// After the toolkit's taps, before any Update reads the back key.
constexpr int kBackKeyHookOrder = -30;
}  // namespace

void ADPlayUtils::SetRoomViewActive(bool active) {
    if (RoomController* rooms = RoomController::instance())
        if (engine::GameObject* room = rooms->roomTr()) room->SetActive(active);
}

void ADPlayUtils::OnClick(engine::GComponent* view, const std::string& child, std::function<void()> fn) {
    engine::GObject* button = view ? view->GetChild(child) : nullptr;
    if (!button) {
        engine::Log::Error("mini-game window lacks " + child);
        return;
    }
    button->onClick.Add(std::move(fn));
}

ADPlayUtils::State::State() {
    hook = engine::App::current().addFrameHook(
        engine::FrameStage::Input,
        [] {
            auto& bindings = s().bindings;
            // With no window bound the key press is left unused for others.
            if (bindings.empty() || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
            engine::Input::UseKeyDown(engine::KeyCode::Escape);
            auto close = bindings.back().close;  // a copy: closing unbinds it
            if (close) close();
        },
        kBackKeyHookOrder);
}

void ADPlayUtils::BindBackKey(const BaseSprite* window, std::function<void()> close) {
    // Removing an older entry first leaves a window at most one binding, and binding again moves
    // it to the top.
    UnbindBackKey(window);
    s().bindings.push_back({window, std::move(close)});
}

void ADPlayUtils::UnbindBackKey(const BaseSprite* window) {
    std::erase_if(s().bindings, [window](const Binding& b) { return b.window == window; });
}
