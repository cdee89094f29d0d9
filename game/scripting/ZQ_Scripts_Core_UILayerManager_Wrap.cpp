/*
 * Gives scripts the UI layer manager: the shared instance, layer lookup and set-up, and two of its
 * fields. Methods and fields act on the object the script calls them on, so a script normally
 * starts from instance.
 */
#include "game/scripting/WrapSupport.h"
#include "game/scripting/Wrappers.h"
#include "game/ui/UILayerManager.h"

engine::script::MemberTable ZQ_Scripts_Core_UILayerManager_Wrap::GetRegisterInfo() {
    using namespace wrap;
    using ZQ::Scripts::Core::UILayerManager;
    MemberTable t;
    // A manager of its own: the shared one stays.
    t.constructor = [](Call& c) { c.ReturnOwned(std::make_unique<UILayerManager>()); };
    t.methods[{"GetLayer", false}] = [](Call& c) {
        c.Return(c.Self<UILayerManager>()->GetLayer(c.Arg<int>(0)));
    };
    t.methods[{"InitLayer", false}] = [](Call& c) { c.Self<UILayerManager>()->InitLayer(); };
    t.methods[{"CheckChildren", false}] = [](Call& c) { c.Self<UILayerManager>()->CheckChildren(); };
    // Without a setter, scripts can reach the shared manager but not put another in its place.
    t.properties["instance"] = {true, [](Call& c) { c.Return(UILayerManager::instance()); }, nullptr};
    // Assigned directly as a reference to a game object, with no further step by the manager.
    t.properties["Mask"] = {
        false, [](Call& c) { c.Return(c.Self<UILayerManager>()->Mask); },
        [](Call& c) { c.Self<UILayerManager>()->Mask = c.Arg<engine::Ref<engine::GameObject>>(0); }};
    t.properties["ChildrenNum"] = {false, [](Call& c) { c.Return(c.Self<UILayerManager>()->ChildrenNum); },
                                   [](Call& c) { c.Self<UILayerManager>()->ChildrenNum = c.Arg<int>(0); }};
    return t;
}
