#pragma once
#include <string>

#include "engine/script/ScriptEngine.h"
#include "engine/text/FormatArg.h"

// What the wrappers share: the calling contract's error for a form that does not fit, and the reading
// of an argument of any kind as a message.
namespace wrap {

using engine::script::Call;
using engine::script::MemberTable;
using engine::script::ValueKind;

// Nothing has been called when this is raised.
[[noreturn]] inline void invalidArguments(const std::string& member) {
    throw engine::script::ScriptError("invalid arguments to " + member);
}

// A value of any kind as the logging facade takes it: numbers, flags and texts as themselves, null as
// nothing, anything else as its text.
inline engine::FormatArg anyValue(const Call& c, int i) {
    switch (c.kind(i)) {
        case ValueKind::Number:
            return engine::FormatArg(c.Number(i));
        case ValueKind::Boolean:
            return engine::FormatArg(c.Bool(i));
        case ValueKind::NullOrUndefined:
            return engine::FormatArg();
        default:
            return engine::FormatArg(c.Text(i).value_or(""));
    }
}

}  // namespace wrap

// A field holding an engine object, read as that object and written from one.
#define WRAP_REF_FIELD(t, Class, key, field, Type)                                         \
    (t).properties[key] = {false, [](wrap::Call& c) { c.Return(c.Self<Class>()->field); }, \
                           [](wrap::Call& c) { c.Self<Class>()->field = c.Arg<engine::Ref<Type>>(0); }}
