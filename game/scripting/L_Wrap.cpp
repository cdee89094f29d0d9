/*
 * Lets scripts make an L and call its static s, which takes one string and hands back the result.
 */
#include "game/core/L.h"
#include "game/scripting/WrapSupport.h"
#include "game/scripting/Wrappers.h"

engine::script::MemberTable L_Wrap::GetRegisterInfo() {
    using namespace wrap;
    MemberTable t;
    t.constructor = [](Call& c) { c.ReturnOwned(std::make_unique<L>()); };
    t.methods[{"s", true}] = [](Call& c) { c.Return(L::s(c.Arg<std::string>(0))); };
    return t;
}
