/*
 * Turns taps and drags into pointer events, running a frame after each so the engine handles one
 * before the next arrives. The object variants only work out a screen point and go through tap(),
 * so tap() and drag() do all the reporting to one recorder shared across the process.
 */
#include "tests/support/UiInput.h"

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/toolkit/GObject.h"
#include "engine/toolkit/GRoot.h"

namespace testing_support {

namespace {
std::function<void(const RecordedInput&)>& recorder() {
    static std::function<void(const RecordedInput&)> r;
    return r;
}
void record(engine::App& app, bool isDrag, engine::Vector2 from, engine::Vector2 to, int frames) {
    // Calling an empty std::function would throw, so an unset recorder is skipped.
    if (recorder()) recorder()({isDrag, from, to, frames, app.timeState().unscaledTime});
}
}  // namespace

void recordInput(std::function<void(const RecordedInput&)> r) { recorder() = std::move(r); }

void tap(engine::App& app, engine::Vector2 screenPos) {
    record(app, false, screenPos, screenPos, 0);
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

engine::Vector2 screenCentreOf(const engine::GObject& o) {
    engine::Vector2 stage = o.LocalToGlobal({o.width() / 2, o.height() / 2});
    float k = engine::GRoot::contentScaleFactor();
    // Stage y grows downwards, screen y upwards: with k 2 and height 1000, stage (100, 50) becomes
    // (200, 900).
    return {stage.x * k, static_cast<float>(engine::Screen::height()) - stage.y * k};
}

bool tapGObject(engine::App& app, const engine::GObject* o) {
    if (!o) return false;
    tap(app, screenCentreOf(*o));
    return true;
}

void drag(engine::App& app, engine::Vector2 from, engine::Vector2 to, int frames) {
    // With zero frames the loop would send no move before the release.
    if (frames < 1) frames = 1;
    record(app, true, from, to, frames);
    engine::Input::PressPointer(from);
    app.runFrames(1);
    for (int i = 1; i <= frames; ++i) {
        // Starting at 1 skips a repeat of from and ends exactly on to: 4 frames give 0.25, 0.5,
        // 0.75, 1.
        engine::Input::MovePointer(
            engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        app.runFrames(1);
    }
    engine::Input::ReleasePointer(to);
    app.runFrames(1);
}

}  // namespace testing_support
