#pragma once
#include <vector>

#include "engine/script/ScriptEngine.h"

// The registration list: every type scripts reach, in order, each with the builder of its wrapper's
// member table. The script engine calls Register when it is made; a table is built only when a script
// first uses its type.
class AutoStaticCodeRegister {
public:
    struct Entry {
        engine::script::HostType type;
        engine::script::TableBuilder builder;  // none: the type shows no members
    };
    static const std::vector<Entry>& Entries();
    static void Register(engine::script::Engine& engine);
};
