/*
 * Lets scripts load game objects, texts, textures, sprites and scenes by name, and release a
 * loaded object. Calls go to TsResLoader's static functions, and the entries for texts and sprites
 * turn an empty result into a script null.
 */
#include "engine/core/GameObject.h"
#include "game/core/ZQ/TsResLoader.h"
#include "game/scripting/WrapSupport.h"
#include "game/scripting/Wrappers.h"

engine::script::MemberTable ZQ_Scripts_Core_TsResLoader_Wrap::GetRegisterInfo() {
    using namespace wrap;
    using ZQ::Scripts::Core::TsResLoader;
    MemberTable t;
    t.constructor = [](Call& c) { c.ReturnOwned(std::make_unique<TsResLoader>()); };
    t.methods[{"LoadGameObject", true}] = [](Call& c) {
        c.Return(TsResLoader::LoadGameObject(c.Arg<std::string>(0)));
    };
    t.methods[{"LoadTextAsset", true}] = [](Call& c) {
        // The asset is handed on by dereferencing the result, so the empty case has to leave with
        // null first.
        auto asset = TsResLoader::LoadTextAsset(c.Arg<std::string>(0));
        if (!asset) return c.ReturnNull();
        c.Return(*asset);
    };
    t.methods[{"LoadTexture", true}] = [](Call& c) {
        c.Return(TsResLoader::LoadTexture(c.Arg<std::string>(0)));
    };
    // Our sprites are pictures by name: the name, or null when the texture did not load.
    t.methods[{"LoadSprite", true}] = [](Call& c) {
        std::string name = TsResLoader::LoadSprite(c.Arg<std::string>(0));
        if (name.empty()) return c.ReturnNull();
        c.Return(name);
    };
    // Both arguments are read on each call: the scene's name and the mode it is loaded in.
    t.methods[{"LoadSceneTask", true}] = [](Call& c) {
        c.Return(TsResLoader::LoadSceneTask(c.Arg<std::string>(0), c.Arg<engine::LoadSceneMode>(1)));
    };
    t.methods[{"Release", true}] = [](Call& c) { TsResLoader::Release(c.Arg<engine::GameObject*>(0)); };
    return t;
}
