#include "game/scripting/AutoStaticCodeRegister.h"

#include "game/scripting/JsEnv.h"

const std::vector<std::string>& AutoStaticCodeRegister::Classes() {
    static const std::vector<std::string> classes;
    return classes;
}

void AutoStaticCodeRegister::Register(JsEnv& env) {
    for (const auto& name : Classes()) env.AddWrapper(name);
}
