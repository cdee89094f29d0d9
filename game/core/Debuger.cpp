/*
 * Turns a message argument into text and passes it to the engine log at the matching level,
 * provided the switches allow it. The overloads with a context object drop it and call the plain
 * ones. The coloured variants wrap their text in a colour tag and go through Log, so they obey the
 * same switches.
 */
#include "game/core/Debuger.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/text/CompositeFormat.h"
#include "game/core/InitData.h"

namespace {
std::string textOf(const engine::FormatArg& message) {
    std::string out;
    message.AppendTo(out, "");
    return out;
}
bool messagesOn() { return InitData::IsLog() && Debuger::EnableLog(); }
}  // namespace

bool Debuger::EnableLog() { return s().enableLog; }
void Debuger::SetEnableLog(bool on) { s().enableLog = on; }
bool Debuger::Dump() { return s().dump; }
void Debuger::SetDump(bool on) { s().dump = on; }

void Debuger::Log(const engine::FormatArg& message) {
    // The text is built only after the switches have passed, so a silenced message costs no
    // conversion here.
    if (messagesOn()) engine::Log::Info(textOf(message));
}
void Debuger::Log(const engine::FormatArg& message, const engine::Object*) { Log(message); }

void Debuger::LogWarning(const engine::FormatArg& message) {
    if (messagesOn()) engine::Log::Warning(textOf(message));
}
void Debuger::LogWarning(const engine::FormatArg& message, const engine::Object*) { LogWarning(message); }

void Debuger::LogError(const engine::FormatArg& message) {
    if (InitData::IsLog()) engine::Log::Error(textOf(message));
}
void Debuger::LogError(const engine::FormatArg& message, const engine::Object*) { LogError(message); }

void Debuger::LogGreen(std::string_view info) { Log(engine::Format("<color=green>{0}</color>", info)); }
void Debuger::LogBlue(std::string_view info) { Log(engine::Format("<color=blue>{0}</color>", info)); }
