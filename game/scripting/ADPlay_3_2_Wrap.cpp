/*
 * Builds the table through which scripts reach ADPlay_3_2. Each method key pairs a name with
 * whether the method is static: the static ones are called on the class, while PlayStep first
 * takes its object from the call.
 */
#include "game/minigames/ADPlay_3_2.h"
#include "game/scripting/WrapSupport.h"
#include "game/scripting/Wrappers.h"

engine::script::MemberTable ADPlay_3_2_Wrap::GetRegisterInfo() {
    using namespace wrap;
    MemberTable t;
    // A story of no scene: the loaded scene's own stays the Instance.
    t.constructor = [](Call& c) { c.ReturnOwned(std::make_unique<ADPlay_3_2>()); };
    // The script's callback is argument 0 and arrives as a std::function.
    t.methods[{"LoadScene", true}] = [](Call& c) { ADPlay_3_2::LoadScene(c.Arg<std::function<void()>>(0)); };
    t.methods[{"UnLoadScene", true}] = [](Call&) { ADPlay_3_2::UnLoadScene(); };
    t.methods[{"PlayStep", false}] = [](Call& c) { c.SceneSelf<ADPlay_3_2>()->PlayStep(); };
    // The null in the setter's place makes Instance read-only for scripts.
    t.properties["Instance"] = {true, [](Call& c) { c.Return(ADPlay_3_2::Instance()); }, nullptr};
    WRAP_REF_FIELD(t, ADPlay_3_2, "cameraAni", cameraAni, engine::Animator);
    WRAP_REF_FIELD(t, ADPlay_3_2, "girlAni", girlAni, engine::Animator);
    WRAP_REF_FIELD(t, ADPlay_3_2, "oldStove", oldStove, engine::GameObject);
    WRAP_REF_FIELD(t, ADPlay_3_2, "newStove", newStove, engine::GameObject);
    WRAP_REF_FIELD(t, ADPlay_3_2, "oldRoom", oldRoom, engine::GameObject);
    WRAP_REF_FIELD(t, ADPlay_3_2, "newLight", newLight, engine::GameObject);
    WRAP_REF_FIELD(t, ADPlay_3_2, "newScene", newScene, engine::GameObject);
    return t;
}
