#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

// A list of timed taps, drags and keys, played on virtual time (frames) so a run is the same every
// time: for demonstrations and end-to-end tests. One step a line; "#" starts a comment:
//
//   at <frame> tap <x> <y>                        press, then release the frame after
//   at <frame> hold <x> <y> <frames>              a long press: release that many frames later
//   at <frame> drag <x1> <y1> <x2> <y2> <frames>  press, move in equal steps over that many frames,
//                                                 release at the end the frame after
//   at <frame> key <name>                         escape (or back), return, space, backspace, tab,
//                                                 up, down, left, right, a..z, 0..9, f1..f12
//   at <frame> type <text>                        the rest of the line, into the focused input field
//   at <frame> screenshot <file.png>              the screen once that frame is drawn
//   at <frame> quit                               end the run after that frame
//
// Frames count from 1, the first frame of the run; input "at" a frame reaches that frame's input
// step. Positions are design-canvas pixels (1080 by 1920), origin bottom-left, as engine::Input has
// them. The run ends after the last step's frame.
class InputScript {
public:
    struct Step {
        enum class Kind { Press, Move, Release, Key, Type, Screenshot, Quit };
        long frame = 1;
        Kind kind = Kind::Press;
        Vector2 position;
        KeyCode key = KeyCode::None;
        std::string text;  // typed text, or the screenshot's file
        int line = 0;
    };

    // Null with error set ("<name>:<line>: <what is wrong>") when a line does not read; nothing of a
    // script with a bad line is played.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error,
                                            std::string_view name = "script");
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    // Feeds engine::Input (and the event system, for typed text) with what is due at this frame;
    // call it before the frame runs.
    void feed(long frame) const;
    // The screenshots due once this frame is drawn.
    std::vector<std::string> screenshotsAfter(long frame) const;
    // The run ends after this frame: the last step's, or an earlier quit.
    long lastFrame() const { return last_; }

    const std::vector<Step>& steps() const { return steps_; }

    // A key by its script name (case-insensitive); KeyCode::None when unknown.
    static KeyCode KeyNamed(std::string_view name);

private:
    std::vector<Step> steps_;  // by frame, in line order within a frame
    long last_ = 0;
};

}  // namespace engine
