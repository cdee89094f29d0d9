/*
 * Turns queued key and pointer events into a steady view of input for each frame. The press,
 * release and move calls only append to the queue; beginFrame, hooked into the Input stage at
 * order -100, drains it into the sets that the getters read. A taken pointer hides button 0 from
 * the getters while the sets underneath keep the truth, so code reading State directly still sees
 * it.
 */
#include "engine/input/Input.h"

#include "engine/core/App.h"

namespace engine {
namespace {
Input::State& s() { return App::statics<Input::State>(); }
}  // namespace

Input::State::State() {
    hook = App::current().addFrameHook(FrameStage::Input, [this] { beginFrame(); }, -100);
}

void Input::State::beginFrame() {
    // a taken press stays taken until the frame after its release
    if (pointerTaken && !buttonsHeld.count(0)) pointerTaken = false;
    // Kept for GetAxis, which reports the whole frame's movement, however many moves it held.
    pointerBefore = pointer;
    down.clear();
    up.clear();
    buttonsDown.clear();
    buttonsUp.clear();
    // One change a key or button per frame: an event that would change one a second time this frame
    // waits, with everything queued after it, so a press and a release sent together read as a press
    // this frame and a release the next.
    std::set<KeyCode> keysTouched;
    std::set<int> buttonsTouched;
    // Releases owed to TapKey wait here until the loop ends. Put at the front of the queue at
    // once, one would stop the loop on its own key and delay all the events behind it.
    std::deque<Ev> releases;
    while (!queue.empty()) {
        const Ev e = queue.front();
        bool isKey = e.kind == Ev::KeyDown || e.kind == Ev::KeyUp;
        bool isButton = e.kind == Ev::PointerDown || e.kind == Ev::PointerUp;
        // With A down, A up, B down queued, the first is taken, the second ends the loop, and B
        // waits too, so order is kept.
        if ((isKey && keysTouched.count(e.key)) || (isButton && buttonsTouched.count(e.button))) break;
        queue.pop_front();
        switch (e.kind) {
            case Ev::KeyDown:
                keysTouched.insert(e.key);
                // A repeated press of a held key is not a new press.
                if (!held.count(e.key)) down.insert(e.key);
                held.insert(e.key);
                if (e.releaseNextFrame) releases.push_back({Ev::KeyUp, e.key, {}, 0, false});
                break;
            case Ev::KeyUp:
                keysTouched.insert(e.key);
                // erase returns 0 for a key that wasn't held, so a stray release goes unreported.
                if (held.erase(e.key)) up.insert(e.key);
                break;
            case Ev::PointerMove:
                pointer = e.pos;
                break;
            case Ev::PointerDown:
                buttonsTouched.insert(e.button);
                pointer = e.pos;
                if (!buttonsHeld.count(e.button)) buttonsDown.insert(e.button);
                buttonsHeld.insert(e.button);
                break;
            case Ev::PointerUp:
                buttonsTouched.insert(e.button);
                pointer = e.pos;
                if (buttonsHeld.erase(e.button)) buttonsUp.insert(e.button);
                break;
        }
    }
    // Walking backwards with push_front keeps the releases in order, ahead of the events still
    // waiting.
    for (auto it = releases.rbegin(); it != releases.rend(); ++it) queue.push_front(*it);
}

bool Input::GetKeyDown(KeyCode k) { return s().down.count(k) > 0; }
// Hides only the press; GetKey still reports the key as held.
void Input::UseKeyDown(KeyCode k) { s().down.erase(k); }
bool Input::GetKey(KeyCode k) { return s().held.count(k) > 0; }
bool Input::GetKeyUp(KeyCode k) { return s().up.count(k) > 0; }
bool Input::GetMouseButtonDown(int b) { return !(b == 0 && s().pointerTaken) && s().buttonsDown.count(b) > 0; }
bool Input::GetMouseButton(int b) { return !(b == 0 && s().pointerTaken) && s().buttonsHeld.count(b) > 0; }
bool Input::GetMouseButtonUp(int b) { return !(b == 0 && s().pointerTaken) && s().buttonsUp.count(b) > 0; }
void Input::TakePointer() { s().pointerTaken = true; }
Vector2 Input::mousePosition() { return s().pointer; }

float Input::GetAxis(std::string_view axisName) {
    constexpr float kPerPixel = 0.1f;
    // Moving 30 pixels right in a frame gives 3 for "Mouse X"; an unknown axis gives 0.
    const Vector2 moved = s().pointer - s().pointerBefore;
    if (axisName == "Mouse X") return moved.x * kPerPixel;
    if (axisName == "Mouse Y") return moved.y * kPerPixel;
    return 0;
}
// Asks GetMouseButtonDown rather than the set, so a taken press doesn't count.
bool Input::anyKeyDown() { return !s().down.empty() || GetMouseButtonDown(0) || GetMouseButtonDown(1) || GetMouseButtonDown(2); }

void Input::PressKey(KeyCode k) { s().queue.push_back({State::Ev::KeyDown, k, {}, 0, false}); }
void Input::ReleaseKey(KeyCode k) { s().queue.push_back({State::Ev::KeyUp, k, {}, 0, false}); }
void Input::TapKey(KeyCode k) { s().queue.push_back({State::Ev::KeyDown, k, {}, 0, true}); }
void Input::MovePointer(Vector2 p) { s().queue.push_back({State::Ev::PointerMove, KeyCode::None, p, 0, false}); }
void Input::PressPointer(Vector2 p, int b) { s().queue.push_back({State::Ev::PointerDown, KeyCode::None, p, b, false}); }
void Input::ReleasePointer(Vector2 p, int b) { s().queue.push_back({State::Ev::PointerUp, KeyCode::None, p, b, false}); }

}  // namespace engine
