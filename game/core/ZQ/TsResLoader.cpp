/*
 * A thin static front to the asset catalog: each load passes its key on unchanged, and the methods
 * differ in whether they block and what they hand back. No state is kept here, so the caller has
 * to hold on to what it must release later.
 */
#include "game/core/ZQ/TsResLoader.h"

#include "engine/core/GameObject.h"

namespace ZQ::Scripts::Core {

void TsResLoader::LoadGameObjectAsync(const std::string& key, TemplateLoaded completion) {
    auto handle = engine::AssetCatalog::LoadTemplateAsync(key);
    // The load has started either way; without a completion the caller simply gets no word of its
    // end.
    if (completion) handle.onCompleted(std::move(completion));
}

void TsResLoader::LoadPrefab(const std::string& key, TemplateLoaded completion) {
    LoadGameObjectAsync(key, std::move(completion));
}

engine::GameObject* TsResLoader::LoadGameObject(const std::string& key) {
    return engine::AssetCatalog::LoadTemplateBlocking(key);
}

std::optional<engine::TextAsset> TsResLoader::LoadTextAsset(const std::string& key) {
    return engine::AssetCatalog::LoadTextBlocking(key);
}

std::shared_ptr<const engine::Texture> TsResLoader::LoadTexture(const std::string& key) {
    return engine::AssetCatalog::LoadTextureBlocking(key);
}

std::string TsResLoader::LoadSprite(const std::string& key) {
    auto texture = engine::AssetCatalog::LoadTextureBlocking(key);
    return texture ? texture->name() : std::string();
}

engine::AsyncOperationHandle<engine::Scene*> TsResLoader::LoadSceneTask(const std::string& key,
                                                                        engine::LoadSceneMode mode) {
    return engine::AssetCatalog::LoadSceneAsync(key, mode);
}

void TsResLoader::Release(engine::GameObject* obj) {
    // Only the address identifies the template, so pass the pointer a load returned, not an object
    // instantiated from it.
    engine::AssetCatalog::ReleaseAsset(static_cast<const void*>(obj));
}

}  // namespace ZQ::Scripts::Core
