/*
 * Runs an App in a window, one step per frame: check whether to end, take window events, feed the
 * script, advance the App, draw, take due screenshots and wait for the next frame. The script is
 * read before the window opens, so a bad one ends the run with no window shown. Offscreen steps
 * run back to back, without waiting.
 */
#include "engine/window/WindowPlayer.h"

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/window/InputScript.h"
#include "engine/window/Window.h"

namespace engine {

int WindowPlayer::Run(App& app, const Options& options, const std::function<bool()>& stop) {
    std::optional<InputScript> script;
    if (!options.script.empty()) {
        std::string error;
        script = InputScript::Load(options.script, error);
        if (!script) {
            Log::Error("script: " + error);
            return 2;
        }
    }
    Window window;
    if (!window.open({options.offscreen, 0, 0, "mergegame"})) return 1;

    const bool virtualTime = VirtualTime(options);
    long end = options.frames;
    // A frame limit in the options, 0 included, wins over the script's last frame.
    if (end < 0 && script) end = script->lastFrame();
    int result = 0;
    auto shoot = [&](const std::string& path) {
        if (!window.saveScreenshot(path)) result = 1;
    };
    // The loop counts frames from 1 and so would not reach frame 0; this picture shows the App
    // before it advances.
    if (end == 0 && !options.screenshot.empty()) {
        window.render();
        shoot(options.screenshot);
        return result;
    }

    using clock = std::chrono::steady_clock;
    const auto frameLength =
        std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(App::kFrameSeconds));
    auto last = clock::now();
    auto next = last + frameLength;
    for (long frame = 1; end < 0 || frame <= end; ++frame) {
        if (app.quitRequested() || (stop && stop())) break;
        if (!window.pumpEvents()) break;
        if (script) script->feed(frame);
        if (virtualTime) {
            app.runFrames(1);
        } else {
            auto now = clock::now();
            app.frame(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        std::vector<std::string> shots;
        if (script) shots = script->screenshotsAfter(frame);
        if (frame == end && !options.screenshot.empty()) shots.push_back(options.screenshot);
        // offscreen, a frame is drawn only to be kept
        if (!window.offscreen() || !shots.empty()) window.render();
        for (auto& s : shots) shoot(s);
        if (!window.offscreen()) {
            auto now = clock::now();
            // After a long stall the deadline moves to now, so the sleep below returns at once and
            // the next frame is due one frame length later.
            if (now > next + frameLength) next = now;  // fell behind: do not rush to catch up
            std::this_thread::sleep_until(next);
            next += frameLength;
        }
    }
    return result;
}

}  // namespace engine
