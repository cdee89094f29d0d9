#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/toolkit/GComponent.h"
#include "game/ui/UILayer.h"

namespace ZQ::Scripts::Core {

// The four layers of package windows on the toolkit's root, and the modal mask: a scene object made
// from a canvas template, shown while at least one window that counts toward it is open. One per run.
class UILayerManager {
public:
    static constexpr const char* kMaskAddress = "Assets/ZQ/_Resources/Prefab/Common_FX/Canvas.prefab";

    static UILayerManager* instance();

    // Adds "Sprite", "Window", "Top" and "Guide" to the root, in that order, and starts loading the mask.
    // Once per run: the layers live as long as the root, so a second call changes nothing.
    void InitLayer();
    // The root's child at that index, as a component (the layer InitLayer made there); null when none.
    engine::GComponent* GetLayer(int layer) const;
    engine::GComponent* GetLayer(UILayer layer) const { return GetLayer(static_cast<int>(layer)); }
    // Shows the mask while ChildrenNum is above 0, hides it otherwise; nothing before it has loaded.
    void CheckChildren();

    engine::Ref<engine::GameObject> Mask;  // absent until its template has loaded
    int ChildrenNum = 0;                   // open windows that count toward the mask
    const std::vector<std::string> arr{"Sprite", "Window", "Top", "Guide"};

private:
    void loadMask(engine::GComponent* spriteLayer);

    std::vector<engine::Ref<engine::GComponent>> layers_;  // in arr's order, once made

    struct State {
        std::unique_ptr<UILayerManager> _instance;
    };
    static State& s() { return engine::App::statics<State>(); }
};

}  // namespace ZQ::Scripts::Core
