/*
 * Turns a text of timed actions into a flat list of steps and plays them back by frame number.
 * Parse expands taps, holds and drags into single pointer events with frames of their own, and
 * stops at the first bad line with an error naming the source and line. It then sorts the list by
 * frame, which the binary search in feed depends on. Input steps go out through feed, screenshot
 * names are collected by screenshotsAfter, and a quit only sets the script's last frame.
 */
#include "engine/window/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/canvas/EventSystem.h"
#include "engine/text/NumberParse.h"

namespace engine {

namespace {
std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold for bytes above 0x7F.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Splits off the next blank-separated word.
std::string_view nextWord(std::string_view& rest) {
    // An empty result means nothing is left. The word is a view into the caller's text, so that
    // text must stay alive as long as the word is used.
    rest = trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
    std::string_view w = rest.substr(0, end);
    rest.remove_prefix(end);
    return w;
}

// A step counter that keeps virtual runs within reach (about 38 hours at 60 frames a second).
constexpr long kMaxFrame = 60L * 60 * 60 * 38;

bool readFrame(std::string_view w, long& out) {
    std::int64_t v = 0;
    // The ceiling is 8,208,000, so adding a start frame and a length, both read here, stays far
    // inside the range of long.
    if (!TryParse(w, v) || v < 1 || v > kMaxFrame) return false;
    out = static_cast<long>(v);
    return true;
}

bool readCoord(std::string_view w, float& out) {
    // The finiteness test keeps NaN and infinity out of pointer positions.
    return TryParse(w, out) && std::isfinite(out);
}
}  // namespace

KeyCode InputScript::KeyNamed(std::string_view name) {
    std::string n = lower(name);
    // Letters, digits and function keys are computed by offset, which needs each group to be
    // consecutive in KeyCode: "c" gives A + 2.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    // A lone "f" has already returned as a letter. "f12" gives F1 + 11, while "f13" fails the
    // range, matches no name below and ends as None.
    if (n.size() >= 2 && n[0] == 'f') {
        std::int32_t f = 0;
        if (TryParse(std::string_view(n).substr(1), f) && f >= 1 && f <= 12)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + f - 1);
    }
    static const std::pair<const char*, KeyCode> kNames[] = {
        {"escape", KeyCode::Escape},  {"back", KeyCode::Escape},      {"return", KeyCode::Return},
        {"enter", KeyCode::Return},   {"space", KeyCode::Space},      {"backspace", KeyCode::Backspace},
        {"tab", KeyCode::Tab},        {"up", KeyCode::UpArrow},       {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
    };
    for (auto& [text, key] : kNames)
        if (n == text) return key;
    return KeyCode::None;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error,
                                              std::string_view name) {
    InputScript script;
    long quitAt = 0;
    int lineNo = 0;
    std::istringstream in{std::string(text)};
    std::string raw;
    auto fail = [&](const std::string& what) {
        error = std::string(name) + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so errors point at the line an
        // editor shows.
        ++lineNo;
        // Trimming also removes the carriage return that CRLF files leave at the end of a line.
        std::string_view rest = trim(raw);
        if (rest.empty() || rest.front() == '#') continue;
        if (lower(nextWord(rest)) != "at") return fail("a step reads 'at <frame> <action> ...'");
        long frame = 0;
        std::string_view frameWord = nextWord(rest);
        if (!readFrame(frameWord, frame))
            return fail("'" + std::string(frameWord) + "' is not a frame (a whole number from 1)");
        std::string action = lower(nextWord(rest));
        // the numbers after the action, exactly as many as it takes
        auto numbers = [&](std::size_t count, std::vector<std::string_view>& out) {
            out.clear();
            std::string_view r = rest;
            for (std::string_view w = nextWord(r); !w.empty(); w = nextWord(r)) {
                // A word starting with # opens a trailing comment, so a screenshot name cannot
                // begin with one. The type action does not come through here and keeps its #
                // characters.
                if (w.front() == '#') break;
                out.push_back(w);
            }
            // Surplus words fail just as missing ones do.
            return out.size() == count;
        };
        std::vector<std::string_view> w;
        Step base;
        base.frame = frame;
        base.line = lineNo;
        // Each step is a copy of base, so an action's key or text must be stored in base before
        // this is called.
        auto add = [&](Step::Kind kind, long at, Vector2 pos = {}) {
            Step s = base;
            s.kind = kind;
            s.frame = at;
            s.position = pos;
            script.steps_.push_back(s);
        };
        if (action == "tap" || action == "hold") {
            bool hold = action == "hold";
            if (!numbers(hold ? 3 : 2, w))
                return fail(hold ? "hold takes <x> <y> <frames>" : "tap takes <x> <y>");
            Vector2 p;
            long frames = 1;
            if (!readCoord(w[0], p.x) || !readCoord(w[1], p.y)) return fail("a position is two numbers");
            if (hold && !readFrame(w[2], frames)) return fail("hold lasts a whole number of frames from 1");
            add(Step::Kind::Press, frame, p);
            // A tap at frame 10 presses at 10 and releases at 11; a hold of 30 frames from there
            // releases at 40.
            add(Step::Kind::Release, frame + frames, p);
        } else if (action == "drag") {
            if (!numbers(5, w)) return fail("drag takes <x1> <y1> <x2> <y2> <frames>");
            Vector2 a, b;
            long frames = 1;
            if (!readCoord(w[0], a.x) || !readCoord(w[1], a.y) || !readCoord(w[2], b.x) ||
                !readCoord(w[3], b.y))
                return fail("a position is two numbers");
            // Every frame of a drag becomes a stored step, so this tighter limit caps one line at
            // 100,002 steps.
            if (!readFrame(w[4], frames) || frames > 100000) return fail("a drag lasts 1 to 100000 frames");
            add(Step::Kind::Press, frame, a);
            // Counting from 1 puts the last move on the end point, one frame before the release.
            // With "at 10 drag 0 0 100 0 4" the press is at 10, the moves at 11 to 14 reach x 25,
            // 50, 75 and 100, and the release is at 15.
            for (long k = 1; k <= frames; ++k)
                add(Step::Kind::Move, frame + k,
                    Vector2::Lerp(a, b, static_cast<float>(k) / static_cast<float>(frames)));
            add(Step::Kind::Release, frame + frames + 1, b);
        } else if (action == "key") {
            if (!numbers(1, w)) return fail("key takes one key name");
            KeyCode k = KeyNamed(w[0]);
            if (k == KeyCode::None) return fail("unknown key '" + std::string(w[0]) + "'");
            base.key = k;
            add(Step::Kind::Key, frame);
        } else if (action == "type") {
            // The rest of the line is taken as written, with its case and inner blanks; only
            // blanks at the two ends are lost.
            std::string_view typed = trim(rest);
            if (typed.empty()) return fail("type takes the text to type");
            base.text = std::string(typed);
            add(Step::Kind::Type, frame);
        } else if (action == "screenshot") {
            if (!numbers(1, w)) return fail("screenshot takes one file name (no blanks)");
            base.text = std::string(w[0]);
            add(Step::Kind::Screenshot, frame);
        } else if (action == "quit") {
            if (!numbers(0, w)) return fail("quit takes nothing after it");
            add(Step::Kind::Quit, frame);
            // The earliest quit wins. Frames start at 1, so 0 is free to mean that none was given.
            quitAt = quitAt ? std::min(quitAt, frame) : frame;
        } else {
            return fail("unknown action '" + action + "' (tap, hold, drag, key, type, screenshot, quit)");
        }
    }
    // The sort must be stable so that steps sharing a frame keep the order in which the script
    // lists them.
    std::stable_sort(script.steps_.begin(), script.steps_.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    for (auto& s : script.steps_) script.last_ = std::max(script.last_, s.frame);
    // A quit overrides the latest step in either direction: with a quit at 50 and a key at 80, the
    // last frame is 50, though the key stays in the list.
    if (quitAt) script.last_ = quitAt;
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = path + ": cannot read the script";
        return std::nullopt;
    }
    std::stringstream buf;
    buf << f.rdbuf();
    // The path is passed as the name, so parse errors begin with the file they came from.
    return Parse(buf.str(), error, path);
}

void InputScript::feed(long frame) const {
    // Finds the first step of this frame. Only an exact match is played, so the caller has to pass
    // every frame number in turn; the steps of a skipped frame are not made up later.
    auto it = std::lower_bound(steps_.begin(), steps_.end(), frame,
                               [](const Step& s, long f) { return s.frame < f; });
    for (; it != steps_.end() && it->frame == frame; ++it) {
        switch (it->kind) {
            case Step::Kind::Press:
                Input::PressPointer(it->position);
                break;
            case Step::Kind::Move:
                Input::MovePointer(it->position);
                break;
            case Step::Kind::Release:
                Input::ReleasePointer(it->position);
                break;
            case Step::Kind::Key:
                Input::TapKey(it->key);
                break;
            case Step::Kind::Type:
                // Typed text goes to the current event system and is dropped when there is none.
                if (auto* es = EventSystem::current()) es->TypeText(it->text);
                break;
            case Step::Kind::Screenshot:
            // Neither is input, so there is nothing to send for them here.
            case Step::Kind::Quit:
                break;
        }
    }
}

std::vector<std::string> InputScript::screenshotsAfter(long frame) const {
    // Names come back in script order, and the list is empty when the frame has no screenshot.
    std::vector<std::string> out;
    for (auto& s : steps_)
        if (s.frame == frame && s.kind == Step::Kind::Screenshot) out.push_back(s.text);
    return out;
}

}  // namespace engine
