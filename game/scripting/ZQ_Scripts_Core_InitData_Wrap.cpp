/*
 * Lets scripts read the start-up settings held by InitData and change most of them. The properties
 * are class-wide: getters call the static readers, and writes go through the matching Set
 * functions, so no InitData object is needed.
 */
#include "game/core/InitData.h"
#include "game/scripting/WrapSupport.h"
#include "game/scripting/Wrappers.h"

engine::script::MemberTable ZQ_Scripts_Core_InitData_Wrap::GetRegisterInfo() {
    using namespace wrap;
    MemberTable t;
    t.constructor = [](Call& c) { c.ReturnOwned(std::make_unique<InitData>()); };
    // The only property here without a setter, so scripts can read this switch but not change it.
    t.properties["UseJSDebug"] = {true, [](Call& c) { c.Return(InitData::UseJSDebug()); }, nullptr};
    t.properties["Version"] = {true, [](Call& c) { c.Return(InitData::Version()); },
                               [](Call& c) { InitData::SetVersion(c.Arg<std::string>(0)); }};
    t.properties["IsPremiumPhone"] = {true, [](Call& c) { c.Return(InitData::IsPremiumPhone()); },
                                      [](Call& c) { InitData::SetIsPremiumPhone(c.Arg<bool>(0)); }};
    t.properties["Cheat"] = {true, [](Call& c) { c.Return(InitData::Cheat()); },
                             [](Call& c) { InitData::SetCheat(c.Arg<bool>(0)); }};
    t.properties["IsLog"] = {true, [](Call& c) { c.Return(InitData::IsLog()); },
                             [](Call& c) { InitData::SetIsLog(c.Arg<bool>(0)); }};
    return t;
}
