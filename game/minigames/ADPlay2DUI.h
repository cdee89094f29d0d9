#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SkeletonAnimation.h"
#include "game/minigames/ADPlaySwapBoard.h"

// The 2D swap-three mini-game: item "ADPlayUI2D" of the package "ADPlayUI". Its story is told in the
// window by seven object templates placed in its 3D loaders, whose skeletal animations each target
// line moves on; each story step ends by building the next board (or, after the third, the end page).
class ADPlay2DUI : public ADPlaySwapBoard {
public:
    static constexpr const char* kFire = "Assets/ZQ/_Resources/Prefab/ADPlay/Fire.prefab";
    static constexpr const char* kWater = "Assets/ZQ/_Resources/Prefab/ADPlay/Water.prefab";
    static constexpr const char* kWind = "Assets/ZQ/_Resources/Prefab/ADPlay/Wind.prefab";
    static constexpr const char* kRole = "Assets/ZQ/_Resources/Prefab/ADPlay/Role.prefab";
    static constexpr const char* kWindow = "Assets/ZQ/_Resources/Prefab/ADPlay/Window.prefab";
    static constexpr const char* kLamp = "Assets/ZQ/_Resources/Prefab/ADPlay/Lamp.prefab";
    static constexpr const char* kWood = "Assets/ZQ/_Resources/Prefab/ADPlay/Wood.prefab";

    ADPlay2DUI();

    engine::Ref<engine::GameObject> fire, water, window, wind, role, lamp, wood;
    engine::Ref<engine::SkeletonAnimation> roleAni, windowAni;
    std::vector<engine::Ref<engine::SkeletonAnimation>> waterAnis;

    void StepStory() override;
    void dispose() override;

protected:
    void OnBoardBuilt() override;

private:
    void LoadRes();
    void CheckLoadRes();
    // The template's copy, scaled up, in the 3D loader "loader" of the view's child slot.
    engine::GameObject* Place(engine::GameObject* tpl, const std::string& slot);
    void Hide(const std::string& child);
    void DoShock();
    void DoBabyCry();
    void DoBabyKind();
    void DoShock2();

    std::vector<engine::GameObject*> loaded_;  // templates to give back
};
