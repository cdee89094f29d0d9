#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/App.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class GComponent;
class GObject;
}  // namespace engine
class BaseSprite;

// What the mini-game windows share besides their boards: the room view they hide and show, and the
// back key, which closes the topmost of them.
class ADPlayUtils {
public:
    // The room scene's view (RoomController's roomTr); nothing while no room is loaded.
    static void SetRoomViewActive(bool active);
    // A story object switched on or off; nothing when it is not set.
    static void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
        if (go) go->SetActive(active);
    }
    // A click listener on a child of the window's view, logged when the child is missing.
    static void OnClick(engine::GComponent* view, const std::string& child, std::function<void()> fn);

    // While bound, the back key (Escape) runs close for the window bound last, and no one below hears
    // it that frame.
    static void BindBackKey(const BaseSprite* window, std::function<void()> close);
    static void UnbindBackKey(const BaseSprite* window);

private:
    struct Binding {
        const BaseSprite* window;
        std::function<void()> close;
    };
    struct State {
        State();
        std::vector<Binding> bindings;
        int hook = 0;
    };
    static State& s() { return engine::App::statics<State>(); }
};
