#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "engine/toolkit/UIPackage.h"

namespace ZQ::Scripts::Core {

// Loads UI packages from the catalog ("Assets/ZQ/_Resources/UI/<name>_fui.bytes") into the toolkit, and
// the atlases and sounds of a package from beside it the first time the toolkit needs them.
class FGUILoader {
public:
    static constexpr const char* kUIRoot = "Assets/ZQ/_Resources/UI";

    // The resource loader handed to the toolkit with each package: LoadFun once a package was added.
    static engine::UIPackage::LoadResource& LoadResourceAsync();

    // Loads and registers the package, then runs callback (at a later frame); from then on the stage's
    // music switch (Stage::MusicOn) plays the "Loading" package's sound of its name. A package file that is
    // missing or does not read registers nothing and the callback does not run; failed does, so a
    // caller waiting for the package can let go. Adding a package that is already registered does no
    // harm and runs the callback again.
    static void AddPackage(const std::string& uiName, std::function<void()> callback = nullptr,
                           std::function<void()> failed = nullptr);

    // Sounds and atlases from "Assets/ZQ/_Resources/UI/" + name + extension, kept in the item and given
    // back to the catalog when the toolkit releases them. Other kinds load nothing.
    static void LoadFun(const std::string& name, const std::string& extension, engine::PackageItemType type,
                        const std::shared_ptr<engine::PackageItem>& item);

    // Plays the package's sound (by item name) once at volumeScale, or as the looping music of the stage
    // when isMuic is set; loaded first when the item holds no clip yet. A missing package or item: nothing.
    static void PlaySound(const std::string& sound, bool isMuic, const std::string& extension,
                          float volumeScale, const std::string& pkgName);

    // Packages then keep their resource bundles when disposed, and the package textures and sounds the
    // toolkit releases go back to the catalog. Once per run; again does nothing.
    static void Init();

private:
    static void play(const std::shared_ptr<const engine::AudioClip>& clip, bool isMuic, float volumeScale);
    struct State {
        engine::UIPackage::LoadResource loadResourceAsync;
        engine::Subscription textureRelease;
        engine::Subscription soundRelease;
    };
    static State& s() { return engine::App::statics<State>(); }
};

}  // namespace ZQ::Scripts::Core
