/*
 * Lets scripts log through Debuger and switch its settings. The three general log calls share
 * logEntry, which picks the overload by argument count and converts a message of any kind with
 * anyValue; the coloured ones take text only. Members are static, so no Debuger object is needed
 * to use them.
 */
#include "game/core/Debuger.h"
#include "game/scripting/WrapSupport.h"
#include "game/scripting/Wrappers.h"

namespace {

using namespace wrap;

// Log, LogError and LogWarning: (message) or (message, context); the count picks the form.
template <void (*One)(const engine::FormatArg&), void (*Two)(const engine::FormatArg&, const engine::Object*)>
void logEntry(Call& c, const char* member) {
    if (c.argc() == 1 && c.IsAny(0)) return One(anyValue(c, 0));
    // The context must be an engine object or null; with a number there, for example, the call
    // falls through to the error and nothing is logged.
    if (c.argc() == 2 && c.IsAny(0) && c.IsObjectOrNull<engine::Object>(1))
        return Two(anyValue(c, 0), c.Object<engine::Object>(1));
    invalidArguments(member);
}

}  // namespace

engine::script::MemberTable ZQ_Scripts_Core_Debuger_Wrap::GetRegisterInfo() {
    MemberTable t;
    t.constructor = [](Call& c) { c.ReturnOwned(std::make_unique<Debuger>()); };
    // Debuger::Log is named twice on purpose: the parameter types of One and Two select the
    // one-argument and two-argument overloads.
    t.methods[{"Log", true}] = [](Call& c) { logEntry<&Debuger::Log, &Debuger::Log>(c, "Log"); };
    t.methods[{"LogError", true}] = [](Call& c) {
        logEntry<&Debuger::LogError, &Debuger::LogError>(c, "LogError");
    };
    t.methods[{"LogWarning", true}] = [](Call& c) {
        logEntry<&Debuger::LogWarning, &Debuger::LogWarning>(c, "LogWarning");
    };
    t.methods[{"LogGreen", true}] = [](Call& c) { Debuger::LogGreen(c.Arg<std::string>(0)); };
    t.methods[{"LogBlue", true}] = [](Call& c) { Debuger::LogBlue(c.Arg<std::string>(0)); };
    t.properties["Dump"] = {true, [](Call& c) { c.Return(Debuger::Dump()); },
                            [](Call& c) { Debuger::SetDump(c.Arg<bool>(0)); }};
    t.properties["EnableLog"] = {true, [](Call& c) { c.Return(Debuger::EnableLog()); },
                                 [](Call& c) { Debuger::SetEnableLog(c.Arg<bool>(0)); }};
    return t;
}
