#pragma once
#include <deque>
#include <set>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode {
    None,
    Escape,  // the phone's back key
    Return,
    Space,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift,
};

// Keys and the pointer as the frame sees them: a key or button that went down or up during the frame
// reads so for that frame only. The device side (a window, a script, a test) feeds events in between
// frames; they take effect at the next frame's input step.
class Input {
public:
    static bool GetKeyDown(KeyCode key);
    // Takes this frame's press of the key: later reads this frame see it as not gone down (a window
    // that answered the back key keeps it from what lies below).
    static void UseKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The pointer: button 0 is the finger or the left mouse button. Positions are in screen pixels with
    // the origin bottom-left, on the 1080 by 1920 design canvas.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // "Mouse X" and "Mouse Y": how far the pointer went this frame, a tenth of a unit a pixel; 0 for
    // any other axis.
    static float GetAxis(std::string_view axisName);
    static bool anyKeyDown();

    // Device side.
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Press now, release at the frame after.
    static void TapKey(KeyCode key);
    static void MovePointer(Vector2 position);
    static void PressPointer(Vector2 position, int button = 0);
    static void ReleasePointer(Vector2 position, int button = 0);

    // An overlay above the game (a device dialog) takes the finger's press under way: until the frame
    // after its release the game reads no press, hold or release of it. The overlay reads State.
    static void TakePointer();

    struct State;
};

struct Input::State {
    struct Ev {
        enum Kind { KeyDown, KeyUp, PointerMove, PointerDown, PointerUp } kind;
        KeyCode key = KeyCode::None;
        Vector2 pos;
        int button = 0;
        bool releaseNextFrame = false;
    };
    State();
    void beginFrame();
    std::deque<Ev> queue;
    std::set<KeyCode> held, down, up;
    std::set<int> buttonsHeld, buttonsDown, buttonsUp;
    Vector2 pointer;
    Vector2 pointerBefore;  // where the pointer was when the frame began
    bool pointerTaken = false;
    int hook = 0;
};

}  // namespace engine
