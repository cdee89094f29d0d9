#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log. Lines go to stderr (or the installed sink) and are kept by the running App so tests
// can read what was logged.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static void SetEnabled(bool on);
    static bool Enabled();
    // Echo to stderr; tests turn it off to keep their output short.
    static void SetEcho(bool on);

    struct Line {
        LogLevel level;
        std::string text;
    };
    static const std::vector<Line>& Lines();
    static void ClearLines();
    static bool Contains(std::string_view fragment, LogLevel level);
    static bool Contains(std::string_view fragment);
    static void SetSink(std::function<void(LogLevel, std::string_view)> sink);
};

}  // namespace engine
