/*
 * Keeps one process-wide log state that the static functions read and change. A message passes
 * through Write, which stores it, hands it to the sink if one is set, and then echoes it to stderr
 * if echo is on. Switching the log off stops all three.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
    bool enabled = true;
    bool echo = true;
    std::vector<Log::Line> lines;
    std::function<void(LogLevel, std::string_view)> sink;
};
LogState& state() {
    // Built on first use, so logging also works during the start-up of other static objects.
    static LogState s;
    return s;
}
// A long session must not grow the kept lines without bound.
constexpr std::size_t kMaxKept = 20000;
}  // namespace

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = state();
    if (!s.enabled) return;
    // Dropping half at once keeps the costly shift rare: at 20000 lines the oldest 10000 go, and
    // the new line makes 10001.
    if (s.lines.size() >= kMaxKept) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKept / 2);
    s.lines.push_back({level, std::string(message)});
    if (s.sink) s.sink(level, message);
    if (s.echo) {
        const char* tag = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
        // A string_view need not end in a null character, so the length is passed along.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(message.size()), message.data());
    }
}

void Log::SetEnabled(bool on) { state().enabled = on; }
bool Log::Enabled() { return state().enabled; }
void Log::SetEcho(bool on) { state().echo = on; }
// This is the live list: a later Write may move or drop lines, so do not hold on to references
// into it.
const std::vector<Log::Line>& Log::Lines() { return state().lines; }
void Log::ClearLines() { state().lines.clear(); }
void Log::SetSink(std::function<void(LogLevel, std::string_view)> sink) { state().sink = std::move(sink); }

// Matches this exact level, not the more severe ones as well.
bool Log::Contains(std::string_view fragment, LogLevel level) {
    for (auto& l : state().lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}
bool Log::Contains(std::string_view fragment) {
    for (auto& l : state().lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
