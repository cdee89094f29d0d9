#include "tests/support/UiInput.h"

#include "engine/input/Input.h"

namespace testing_support {

void tap(engine::App& app, engine::Vector2 screenPos) {
    engine::Input::PressPointer(screenPos);
    app.runFrames(1);
    engine::Input::ReleasePointer(screenPos);
    app.runFrames(1);
}

engine::Vector2 centreOf(const engine::GameObject& go) {
    return go.transform().worldRect().center();
}

bool tapObject(engine::App& app, const engine::GameObject* go) {
    if (!go) return false;
    tap(app, centreOf(*go));
    return true;
}

void drag(engine::App& app, engine::Vector2 from, engine::Vector2 to, int frames) {
    if (frames < 1) frames = 1;
    engine::Input::PressPointer(from);
    app.runFrames(1);
    for (int i = 1; i <= frames; ++i) {
        engine::Input::MovePointer(
            engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        app.runFrames(1);
    }
    engine::Input::ReleasePointer(to);
    app.runFrames(1);
}

}  // namespace testing_support
