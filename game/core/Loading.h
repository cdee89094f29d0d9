#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Behaviour.h"

// The boot scene's component: brings the asset catalog up to date, then loads the start-up scene.
class Loading : public engine::Behaviour {
public:
    static constexpr const char* kStartupScenePath = "Assets/ZQ/Scenes/Startup";

    bool checkingUpdate = false;
    bool needUpdate = false;
    std::vector<std::string> needUpdateCatalogs;
    engine::AsyncOperationHandle<std::vector<std::string>> updateHandle;

    // A catalog step that has not finished by then counts as failed, so the boot never hangs.
    float stepTimeoutSeconds = 5.0f;

    void Start() override;
    engine::Routine CheckUpdate();
    engine::Routine Download();
    void Skip();

private:
    template <class T>
    engine::Routine waitFor(const engine::AsyncOperationHandle<T>& handle, const char* step);
};
