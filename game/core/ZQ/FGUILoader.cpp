/*
 * Connects the UI toolkit to the asset catalog. AddPackage fetches a package's description and
 * registers it with LoadFun as its loader; LoadFun then fills in atlases and sounds on request,
 * while PlaySound can fetch a missing clip itself. Loads hold their item weakly, so an asset that
 * arrives after its package is gone returns to the catalog at once. Textures and sounds stored in
 * an item are marked Custom, which routes their release through the handlers Init subscribes, so
 * Init has to run before the toolkit releases any of them.
 */
#include "game/core/ZQ/FGUILoader.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/toolkit/Stage.h"

namespace ZQ::Scripts::Core {

using engine::AssetCatalog;
using engine::AsyncOperationStatus;
using engine::PackageItem;
using engine::PackageItemType;

// Refers to state held by the running App; the loader in it is empty until a first package
// description has loaded.
engine::UIPackage::LoadResource& FGUILoader::LoadResourceAsync() {
    return s().loadResourceAsync;
}

void FGUILoader::AddPackage(const std::string& uiName, std::function<void()> callback,
                            std::function<void()> failed) {
    auto handle = AssetCatalog::LoadTextAssetAsync(std::string(kUIRoot) + "/" + uiName + "_fui.bytes");
    // The handler owns copies of the name and both callbacks, because it runs after AddPackage has
    // returned.
    handle.onCompleted([uiName, callback = std::move(callback),
                        failed = std::move(failed)](const auto& loaded) {
        auto asset = loaded.Result();
        if (loaded.Status() != AsyncOperationStatus::Succeeded || !asset) {
            engine::Log::Error("UI package " + uiName + " cannot be loaded");
            if (failed) failed();
            return;
        }
        // Set before the registration below, which hands this same loader to the toolkit.
        s().loadResourceAsync = &FGUILoader::LoadFun;
        // the stage's music switch plays the loading package's sound of that name
        engine::Stage::musicLoader() = [](const std::string& music) {
            PlaySound(music, true, ".mp3", 1, "Loading");
        };
        engine::UIPackage* pkg = engine::UIPackage::AddPackage(asset->text, uiName, s().loadResourceAsync);
        // A description that loads but does not register ends in failed, just like a failed load;
        // callback runs only with the package in place.
        if (pkg && callback) callback();
        AssetCatalog::ReleaseAsset(asset);  // the toolkit keeps what it read
        if (!pkg && failed) failed();
    });
}

void FGUILoader::LoadFun(const std::string& name, const std::string& extension, PackageItemType type,
                         const std::shared_ptr<PackageItem>& item) {
    // The name already carries the package prefix: "Loading_atlas0" with ".png" gives
    // "Assets/ZQ/_Resources/UI/Loading_atlas0.png".
    const std::string address = std::string(kUIRoot) + "/" + name + extension;
    // A strong pointer here would keep the item alive until the load ends, even after its package
    // was removed.
    std::weak_ptr<PackageItem> weak = item;
    if (type == PackageItemType::Sound) {
        AssetCatalog::LoadAudioClipAsync(address).onCompleted([weak](const auto& loaded) {
            auto clip = loaded.Result();
            auto item = weak.lock();
            if (!item) {  // its package is gone
                if (clip) AssetCatalog::ReleaseAsset(clip);
                return;
            }
            // Cleared before the clip is checked, so a failed load does not leave the item marked
            // as loading.
            item->loading = false;
            if (!clip) return;
            // An existing sound object is refilled in place, so whoever already holds it gets the
            // new clip too.
            if (item->sound)
                item->sound->Reload(clip);
            else
                item->sound = std::make_shared<engine::PackageSound>(clip);
            item->sound->releaseMethod = engine::ReleaseMethod::Custom;
        });
    } else if (type == PackageItemType::Atlas) {
        AssetCatalog::LoadTextureAsync(address).onCompleted([weak](const auto& loaded) {
            auto texture = loaded.Result();
            auto item = weak.lock();
            if (!item) {
                if (texture) AssetCatalog::ReleaseAsset(texture);
                return;
            }
            item->loading = false;
            if (!texture) return;
            // Only a new texture object gets a scale, the loaded size over the size the package
            // states: a 1024 wide texture for an item 2048 wide gives sx 0.5. An existing object
            // takes the new texture in place.
            if (item->texture) {
                item->texture->Reload(texture, nullptr);
            } else {
                // An atlas of no size in its package keeps the texture's scale.
                float sx = item->width > 0
                               ? static_cast<float>(texture->width()) / static_cast<float>(item->width)
                               : 1;
                float sy = item->height > 0
                               ? static_cast<float>(texture->height()) / static_cast<float>(item->height)
                               : 1;
                item->texture = std::make_shared<engine::PackageTexture>(texture, nullptr, sx, sy);
            }
            item->texture->releaseMethod = engine::ReleaseMethod::Custom;
        });
    }
}

// Plays at once when the item holds a loaded clip; otherwise the sound starts in a later callback,
// once the catalog has delivered it.
void FGUILoader::PlaySound(const std::string& sound, bool isMuic, const std::string& extension,
                           float volumeScale, const std::string& pkgName) {
    engine::UIPackage* pkg = engine::UIPackage::GetByName(pkgName);
    if (!pkg) return;
    auto item = pkg->GetItemByName(sound);
    if (!item) return;
    // Both checks are needed: an item can hold a sound object whose clip is not loaded.
    if (item->sound && item->sound->loaded()) {
        play(item->sound->clip(), isMuic, volumeScale);
        return;
    }
    // The file is named by the item's id, not by the name the caller passed: id "ab12" in package
    // "Loading" with ".mp3" gives "Loading_ab12.mp3".
    const std::string address = std::string(kUIRoot) + "/" + pkgName + "_" + item->id + extension;
    std::weak_ptr<PackageItem> weak = item;
    AssetCatalog::LoadAudioClipAsync(address).onCompleted([weak, isMuic, volumeScale](const auto& loaded) {
        auto clip = loaded.Result();
        if (!clip) return;
        auto item = weak.lock();
        if (!item) {
            AssetCatalog::ReleaseAsset(clip);
            return;
        }
        // The item's state is read again, since it may have changed while the load ran.
        if (item->sound && item->sound->loaded()) {
            // Another play or the toolkit loaded it meanwhile: keep that one.
            AssetCatalog::ReleaseAsset(clip);
        } else if (item->sound) {
            item->sound->Reload(clip);
        } else {
            item->sound = std::make_shared<engine::PackageSound>(clip);
        }
        item->sound->releaseMethod = engine::ReleaseMethod::Custom;
        // Takes the clip from the item, not the local one, which may just have been released in
        // favour of a clip that came first.
        play(item->sound->clip(), isMuic, volumeScale);
    });
}

void FGUILoader::play(const std::shared_ptr<const engine::AudioClip>& clip, bool isMuic, float volumeScale) {
    if (isMuic)
        engine::Stage::inst().PlayMusic(clip, volumeScale, true, "Loading");
    else
        engine::Stage::inst().PlayOneShotSound(clip, volumeScale);
}

void FGUILoader::Init() {
    engine::UIPackage::unloadBundleByFGUI() = false;
    auto& st = s();
    // The held subscription doubles as the "already done" mark. A second handler would give each
    // texture back to the catalog twice; the sounds below follow the same rule.
    if (!st.textureRelease)
        st.textureRelease = engine::UIPackage::CustomTextureRelease().Subscribe(
            [](const engine::PackageTexture& t) { AssetCatalog::ReleaseAsset(t.texture()); });
    if (!st.soundRelease)
        st.soundRelease = engine::UIPackage::CustomSoundRelease().Subscribe(
            [](const engine::PackageSound& sound) { AssetCatalog::ReleaseAsset(sound.clip()); });
}

}  // namespace ZQ::Scripts::Core
