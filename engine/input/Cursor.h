#pragma once

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

// The mouse cursor's state as a game sets it. The window front end keeps its own cursor: this is
// recorded, not applied.
class Cursor {
public:
    static bool visible();
    static void setVisible(bool on);
    static CursorLockMode lockState();
    static void setLockState(CursorLockMode mode);

    struct State {
        bool visible = true;
        CursorLockMode lockState = CursorLockMode::None;
    };
};

}  // namespace engine
