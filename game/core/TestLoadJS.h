#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Behaviour.h"

// Scene 1's component: the one-time start-up work of the run, then the main scene. It stays for the
// whole run and answers the back key.
class TestLoadJS : public engine::Behaviour {
public:
    static constexpr const char* kMainScenePath = "Assets/_Merge/Scenes/0_Main";

    void Awake() override;
    void Update() override;
    void LoadScene();
    void InitPureTS(const engine::AsyncOperationHandle<std::vector<engine::TextAsset>>& handle);

    static void OnGameConfig(bool success);
    // Set when the tables could not all be loaded, so the player can say why it stopped.
    static const std::string& startupFailure();

private:
    struct State {
        std::string startupFailure;
    };
};
