/*
 * Exposes FGUILoader's set-up, package loading, sound playing and resource-loading callback to
 * scripts. Each entry forwards to a static member; playSound alone checks its arguments itself,
 * because four of them may be left out.
 */
#include "game/core/ZQ/FGUILoader.h"
#include "game/scripting/WrapSupport.h"
#include "game/scripting/Wrappers.h"

namespace {

using namespace wrap;
using ZQ::Scripts::Core::FGUILoader;

// (sound, isMuic = false, extension = ".mp3", volumeScale = 1, pkgName = "Loading"): every argument
// passed must be of its parameter's kind.
void playSound(Call& c) {
    const int n = c.argc();
    // The checks go left to right and stop at the first misfit, so an argument is examined only if
    // it was passed. PlaySound("a", true) passes with n = 2 and takes the last three defaults.
    bool fits = n >= 1 && n <= 5 && c.Is<std::string>(0);
    if (fits && n >= 2) fits = c.Is<bool>(1);
    if (fits && n >= 3) fits = c.Is<std::string>(2);
    if (fits && n >= 4) fits = c.Is<float>(3);
    if (fits && n >= 5) fits = c.Is<std::string>(4);
    if (!fits) invalidArguments("PlaySound");
    FGUILoader::PlaySound(c.Arg<std::string>(0), n >= 2 && c.Arg<bool>(1),
                          n >= 3 ? c.Arg<std::string>(2) : ".mp3", n >= 4 ? c.Arg<float>(3) : 1.0f,
                          n >= 5 ? c.Arg<std::string>(4) : "Loading");
}

}  // namespace

engine::script::MemberTable ZQ_Scripts_Core_FGUILoader_Wrap::GetRegisterInfo() {
    MemberTable t;
    t.constructor = [](Call& c) { c.ReturnOwned(std::make_unique<FGUILoader>()); };
    t.methods[{"Init", true}] = [](Call&) { FGUILoader::Init(); };
    t.methods[{"AddPackage", true}] = [](Call& c) {
        FGUILoader::AddPackage(c.Arg<std::string>(0), c.Arg<std::function<void()>>(1));
    };
    t.methods[{"PlaySound", true}] = &playSound;
    // The accessor returns the stored callback by reference, so a script's assignment replaces it.
    t.properties["LoadResourceAsync"] = {
        true, [](Call& c) { c.Return(FGUILoader::LoadResourceAsync()); },
        [](Call& c) { FGUILoader::LoadResourceAsync() = c.Arg<engine::UIPackage::LoadResource>(0); }};
    return t;
}
