/*
 * Builds the table through which scripts reach ADPlay_3: a constructor, one instance method and
 * the object references of the scene.
 */
#include "game/minigames/ADPlay_3.h"
#include "game/scripting/WrapSupport.h"
#include "game/scripting/Wrappers.h"

engine::script::MemberTable ADPlay_3_Wrap::GetRegisterInfo() {
    using namespace wrap;
    MemberTable t;
    // Ownership of the new object passes to the script call.
    t.constructor = [](Call& c) { c.ReturnOwned(std::make_unique<ADPlay_3>()); };
    // A story of no scene has nothing to play its steps on.
    t.methods[{"PlayStep", false}] = [](Call& c) { c.SceneSelf<ADPlay_3>()->PlayStep(); };
    // The quoted name is the one scripts use; the member after it is the C++ field, so renaming
    // the field need not change the scripts.
    WRAP_REF_FIELD(t, ADPlay_3, "cameraAni", cameraAni, engine::Animator);
    WRAP_REF_FIELD(t, ADPlay_3, "girlAni", girlAni, engine::Animator);
    WRAP_REF_FIELD(t, ADPlay_3, "cloth", cloth, engine::GameObject);
    WRAP_REF_FIELD(t, ADPlay_3, "fire", fire, engine::GameObject);
    WRAP_REF_FIELD(t, ADPlay_3, "wall", wall, engine::GameObject);
    WRAP_REF_FIELD(t, ADPlay_3, "cobwebs", cobwebs, engine::GameObject);
    WRAP_REF_FIELD(t, ADPlay_3, "snow", snow, engine::GameObject);
    WRAP_REF_FIELD(t, ADPlay_3, "oldRoom", oldRoom, engine::GameObject);
    WRAP_REF_FIELD(t, ADPlay_3, "newRoom", newRoom, engine::GameObject);
    return t;
}
