#pragma once
#include <functional>
#include <string>

namespace engine {

class App;

// The player's frame loop in a window: real time paced at 60 frames a second for play; virtual time
// (one 1/60 s frame a step) for screenshots and scripts, so they come out the same on every run.
class WindowPlayer {
public:
    struct Options {
        bool offscreen = false;  // draw into memory only (no display needed)
        long frames = -1;        // end after this many frames (-1: until the player quits)
        std::string screenshot;  // draw the last frame into this PNG (needs frames)
        std::string script;      // an InputScript file to play
    };

    // True when these options run on virtual time.
    static bool VirtualTime(const Options& options) {
        return options.frames >= 0 || !options.screenshot.empty() || !options.script.empty();
    }

    // Runs the App until it quits, the window closes, stop() says so or the frames run out. 0 when
    // all went well; 1 when the window or a screenshot failed; 2 when the script does not read.
    static int Run(App& app, const Options& options, const std::function<bool()>& stop = {});
};

}  // namespace engine
