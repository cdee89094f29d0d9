#pragma once
#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/toolkit/GRoot.h"

namespace toolkit_test {

// A tap at a stage point (origin top-left), the way the device side feeds one: down this frame, up
// the next.
inline void tap(engine::App& app, engine::Vector2 stage) {
    engine::Vector2 input = {stage.x, 1920 - stage.y};
    engine::Input::PressPointer(input);
    engine::Input::ReleasePointer(input);
    app.runFrames(2);
}

inline void drag(engine::App& app, engine::Vector2 from, engine::Vector2 to) {
    engine::Input::PressPointer({from.x, 1920 - from.y});
    app.runFrames(1);
    engine::Input::ReleasePointer({to.x, 1920 - to.y});
    app.runFrames(1);
}

}  // namespace toolkit_test
