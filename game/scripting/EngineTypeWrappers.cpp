// The wrappers of the platform layer's types that the game's modules use.
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/toolkit/GComponent.h"
#include "engine/toolkit/GObject.h"
#include "engine/toolkit/GRoot.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/UIPackage.h"
#include "game/scripting/WrapSupport.h"
#include "game/scripting/Wrappers.h"

namespace {

using namespace wrap;

// A toolkit object as the most useful class we have for it: a component can take children.
void returnToolkit(Call& c, engine::GObject* object) {
    // A null object fails the first test and goes back as a null GObject pointer, so the callers
    // make no check of their own. The component has to be passed as asCom() gives it, since Return
    // sees only the static type of its argument.
    if (object && object->asCom()) return c.Return(object->asCom());
    c.Return(object);
}

}  // namespace

// The bool in a method key marks a static: these three are called on the type and never ask for
// Self. Each converts its first argument to a string, and nothing is returned to the script.
engine::script::MemberTable engine_Log_Wrap::GetRegisterInfo() {
    MemberTable t;
    t.methods[{"Info", true}] = [](Call& c) { engine::Log::Info(c.Arg<std::string>(0)); };
    t.methods[{"Warning", true}] = [](Call& c) { engine::Log::Warning(c.Arg<std::string>(0)); };
    t.methods[{"Error", true}] = [](Call& c) { engine::Log::Error(c.Arg<std::string>(0)); };
    return t;
}

engine::script::MemberTable engine_Vector3_Wrap::GetRegisterInfo() {
    MemberTable t;
    // The new vector goes back by value, unlike the classes whose constructors hand a heap object
    // to ReturnOwned. The arguments are taken in the order x, y, z.
    t.constructor = [](Call& c) { c.Return(engine::Vector3(c.Float(0), c.Float(1), c.Float(2))); };
    // A property entry holds the static flag, the getter and the setter. The setter writes one
    // component through Self, so setting x leaves y and z as they were.
    t.properties["x"] = {false, [](Call& c) { c.Return(c.Self<engine::Vector3>()->x); },
                         [](Call& c) { c.Self<engine::Vector3>()->x = c.Arg<float>(0); }};
    t.properties["y"] = {false, [](Call& c) { c.Return(c.Self<engine::Vector3>()->y); },
                         [](Call& c) { c.Self<engine::Vector3>()->y = c.Arg<float>(0); }};
    t.properties["z"] = {false, [](Call& c) { c.Return(c.Self<engine::Vector3>()->z); },
                         [](Call& c) { c.Self<engine::Vector3>()->z = c.Arg<float>(0); }};
    return t;
}

engine::script::MemberTable engine_Vector2_Wrap::GetRegisterInfo() {
    MemberTable t;
    // Just two components are read here; a third argument is not looked at.
    t.constructor = [](Call& c) { c.Return(engine::Vector2(c.Float(0), c.Float(1))); };
    t.properties["x"] = {false, [](Call& c) { c.Return(c.Self<engine::Vector2>()->x); },
                         [](Call& c) { c.Self<engine::Vector2>()->x = c.Arg<float>(0); }};
    t.properties["y"] = {false, [](Call& c) { c.Return(c.Self<engine::Vector2>()->y); },
                         [](Call& c) { c.Self<engine::Vector2>()->y = c.Arg<float>(0); }};
    return t;
}

engine::script::MemberTable engine_Time_Wrap::GetRegisterInfo() {
    MemberTable t;
    // These properties are static and have no setter. The getter asks the clock at the moment of
    // the read, so a script that keeps the value in a variable across frames holds an old one.
    t.properties["time"] = {true, [](Call& c) { c.Return(engine::Time::time()); }, nullptr};
    t.properties["deltaTime"] = {true, [](Call& c) { c.Return(engine::Time::deltaTime()); }, nullptr};
    t.properties["frameCount"] = {true, [](Call& c) { c.Return(engine::Time::frameCount()); }, nullptr};
    t.properties["realtimeSinceStartup"] = {
        true, [](Call& c) { c.Return(engine::Time::realtimeSinceStartup()); }, nullptr};
    return t;
}

engine::script::MemberTable engine_Object_Wrap::GetRegisterInfo() {
    MemberTable t;
    t.methods[{"GetInstanceID", false}] = [](Call& c) {
        // The id is converted to double here, which is exact for integers up to 2^53 in size.
        c.Return(static_cast<double>(c.Self<engine::Object>()->GetInstanceID()));
    };
    return t;
}

engine::script::MemberTable engine_GameObject_Wrap::GetRegisterInfo() {
    MemberTable t;
    t.methods[{"Find", true}] = [](Call& c) { c.Return(engine::GameObject::Find(c.Arg<std::string>(0))); };
    t.methods[{"SetActive", false}] = [](Call& c) {
        c.Self<engine::GameObject>()->SetActive(c.Arg<bool>(0));
    };
    t.properties["name"] = {false, [](Call& c) { c.Return(c.Self<engine::GameObject>()->name()); },
                            [](Call& c) { c.Self<engine::GameObject>()->setName(c.Arg<std::string>(0)); }};
    // There is no setter; in this table, SetActive is the way to switch the object.
    t.properties["activeSelf"] = {
        false, [](Call& c) { c.Return(c.Self<engine::GameObject>()->activeSelf()); }, nullptr};
    return t;
}

engine::script::MemberTable engine_TextAsset_Wrap::GetRegisterInfo() {
    MemberTable t;
    // Neither property has a setter, so scripts can read a text asset but can't rewrite it through
    // this table.
    t.properties["name"] = {false, [](Call& c) { c.Return(c.Self<engine::TextAsset>()->name); }, nullptr};
    t.properties["text"] = {false, [](Call& c) { c.Return(c.Self<engine::TextAsset>()->text); }, nullptr};
    return t;
}

engine::script::MemberTable engine_toolkit_GObject_Wrap::GetRegisterInfo() {
    MemberTable t;
    t.methods[{"Dispose", false}] = [](Call& c) { c.Self<engine::GObject>()->Dispose(); };
    // The name is a plain field and is assigned directly, whereas text and visible go through
    // setText and setVisible. Keep those calls, so that whatever the object does on a change still
    // happens.
    t.properties["name"] = {false, [](Call& c) { c.Return(c.Self<engine::GObject>()->name); },
                            [](Call& c) { c.Self<engine::GObject>()->name = c.Arg<std::string>(0); }};
    t.properties["text"] = {false, [](Call& c) { c.Return(c.Self<engine::GObject>()->text()); },
                            [](Call& c) { c.Self<engine::GObject>()->setText(c.Arg<std::string>(0)); }};
    t.properties["visible"] = {false, [](Call& c) { c.Return(c.Self<engine::GObject>()->visible()); },
                               [](Call& c) { c.Self<engine::GObject>()->setVisible(c.Arg<bool>(0)); }};
    t.properties["resourceURL"] = {false, [](Call& c) { c.Return(c.Self<engine::GObject>()->resourceURL); },
                                   nullptr};
    return t;
}

engine::script::MemberTable engine_toolkit_GComponent_Wrap::GetRegisterInfo() {
    MemberTable t;
    t.methods[{"AddChild", false}] = [](Call& c) {
        // The argument is taken as a plain GObject, but the result goes through returnToolkit, so
        // if it is a component the script can go on to add children to it.
        returnToolkit(c, c.Self<engine::GComponent>()->AddChild(c.Arg<engine::GObject*>(0)));
    };
    t.methods[{"GetChild", false}] = [](Call& c) {
        // A component found here can be searched in turn, as in GetChild("a").GetChild("b"). A
        // plain object comes back as a GObject, which has no GetChild entry of its own table.
        returnToolkit(c, c.Self<engine::GComponent>()->GetChild(c.Arg<std::string>(0)));
    };
    t.properties["numChildren"] = {
        false, [](Call& c) { c.Return(c.Self<engine::GComponent>()->numChildren()); }, nullptr};
    return t;
}

engine::script::MemberTable engine_toolkit_GRoot_Wrap::GetRegisterInfo() {
    MemberTable t;
    // inst() gives a reference, and its address is returned as a bare pointer: the root is not the
    // script's to own, so ReturnOwned would be wrong here.
    t.properties["inst"] = {true, [](Call& c) { c.Return(&engine::GRoot::inst()); }, nullptr};
    return t;
}

engine::script::MemberTable engine_toolkit_UIPackage_Wrap::GetRegisterInfo() {
    MemberTable t;
    t.methods[{"CreateObject", true}] = [](Call& c) {
        // Both strings are passed on in the script's order. C++ leaves open which argument is
        // converted first, so neither conversion may depend on the other. A created component can
        // take children at once, thanks to returnToolkit.
        returnToolkit(c, engine::UIPackage::CreateObject(c.Arg<std::string>(0), c.Arg<std::string>(1)));
    };
    return t;
}

// The stage also carries the switches of the packaged UI sounds: music, sound and shake.
engine::script::MemberTable engine_toolkit_Stage_Wrap::GetRegisterInfo() {
    MemberTable t;
    t.properties["inst"] = {true, [](Call& c) { c.Return(&engine::Stage::inst()); }, nullptr};
    // Among the on and off switches, this one alone takes an argument, a string.
    t.methods[{"MusicOn", false}] = [](Call& c) { c.Self<engine::Stage>()->MusicOn(c.Arg<std::string>(0)); };
    t.methods[{"MusicOff", false}] = [](Call& c) { c.Self<engine::Stage>()->MusicOff(); };
    t.methods[{"SoundOn", false}] = [](Call& c) { c.Self<engine::Stage>()->SoundOn(); };
    t.methods[{"SoundOff", false}] = [](Call& c) { c.Self<engine::Stage>()->SoundOff(); };
    t.methods[{"ShakeOn", false}] = [](Call& c) { c.Self<engine::Stage>()->ShakeOn(); };
    t.methods[{"ShakeOff", false}] = [](Call& c) { c.Self<engine::Stage>()->ShakeOff(); };
    // Volumes are written through methods and read through the properties below, which have no
    // setter. The number is passed on as given, with no clamp here.
    t.methods[{"SetMusicVolume", false}] = [](Call& c) {
        c.Self<engine::Stage>()->SetMusicVolume(c.Arg<float>(0));
    };
    t.methods[{"SetSoundVolume", false}] = [](Call& c) {
        c.Self<engine::Stage>()->SetSoundVolume(c.Arg<float>(0));
    };
    t.methods[{"SetShakeVolume", false}] = [](Call& c) {
        c.Self<engine::Stage>()->SetShakeVolume(c.Arg<float>(0));
    };
    t.properties["musicVolume"] = {false, [](Call& c) { c.Return(c.Self<engine::Stage>()->musicVolume()); },
                                   nullptr};
    t.properties["soundVolume"] = {false, [](Call& c) { c.Return(c.Self<engine::Stage>()->soundVolume()); },
                                   nullptr};
    t.properties["shakeVolume"] = {false, [](Call& c) { c.Return(c.Self<engine::Stage>()->shakeVolume()); },
                                   nullptr};
    return t;
}
