/*
 * Adds the layer components to the toolkit's root and loads the modal mask under the first of
 * them. The filled layer list also marks the set-up as done, and ChildrenNum decides through
 * CheckChildren whether the mask shows.
 */
#include "game/ui/UILayerManager.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/toolkit/GRoot.h"

namespace ZQ::Scripts::Core {

UILayerManager* UILayerManager::instance() {
    auto& st = s();
    if (!st._instance) st._instance = std::make_unique<UILayerManager>();
    return st._instance.get();
}

void UILayerManager::InitLayer() {
    if (!layers_.empty()) return;
    auto& root = engine::GRoot::inst();
    for (std::size_t i = 0; i < arr.size(); ++i) {
        // No size of their own: windows size themselves to the root.
        auto* layer = engine::GObject::Create<engine::GComponent>();
        layer->name = arr[i];
        root.AddChild(layer);
        layers_.emplace_back(layer);
        if (i == 0) loadMask(layer);
    }
}

void UILayerManager::loadMask(engine::GComponent* spriteLayer) {
    engine::Log::Error("加载MASK");
    // The load ends later, and the Ref then tells whether the layer still exists; without it no
    // mask is made.
    engine::Ref<engine::GComponent> layer = spriteLayer;
    engine::AssetCatalog::LoadTemplateAsync(kMaskAddress).onCompleted([this, layer](const auto& loaded) {
        engine::GameObject* tpl = loaded.Result();
        if (!tpl) return;  // the catalog has said why
        if (layer) Mask = engine::Instantiate(tpl, layer->displayObject());
        engine::AssetCatalog::ReleaseAsset(static_cast<const void*>(tpl));
        if (!Mask) return;
        // A masked window may have opened while the template was on its way.
        Mask->SetActive(false);
        // ChildrenNum may have grown during the load: at 0 the mask stays hidden, at 2 it shows
        // now.
        CheckChildren();
        engine::Log::Error("加载MASK完成");
    });
}

engine::GComponent* UILayerManager::GetLayer(int layer) const {
    if (layer < 0) return nullptr;
    // Indexes 0 to 3 are answered from layers_, so they give null before InitLayer. From 4 on the
    // root's own children are asked.
    if (layer < static_cast<int>(arr.size()))
        return static_cast<std::size_t>(layer) < layers_.size() ? layers_[layer].get() : nullptr;
    engine::GObject* child = engine::GRoot::inst().GetChildAt(layer);
    return child ? child->asCom() : nullptr;
}

void UILayerManager::CheckChildren() {
    if (engine::GameObject* mask = Mask.get()) mask->SetActive(ChildrenNum > 0);
}

}  // namespace ZQ::Scripts::Core
