#pragma once
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/text/FormatArg.h"

// The game's logging facade over the engine log. InitData::IsLog silences all of it; EnableLog
// silences the message and warning levels only. A message is any value the text formatter takes
// (text, numbers, flags), written in its default text.
class Debuger {
public:
    static bool EnableLog();
    static void SetEnableLog(bool on);
    // Kept for the tools; nothing reads it.
    static bool Dump();
    static void SetDump(bool on);

    static void Log(const engine::FormatArg& message);
    // The context names the object the message is about; the engine log has no use for it.
    static void Log(const engine::FormatArg& message, const engine::Object* context);
    static void LogWarning(const engine::FormatArg& message);
    static void LogWarning(const engine::FormatArg& message, const engine::Object* context);
    static void LogError(const engine::FormatArg& message);
    static void LogError(const engine::FormatArg& message, const engine::Object* context);
    static void LogGreen(std::string_view info);
    static void LogBlue(std::string_view info);

private:
    struct State {
        bool enableLog = true;
        bool dump = true;
    };
    static State& s() { return engine::App::statics<State>(); }
};
