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
    // The notice of a save that was moved aside; {0} is where it was kept.
    static constexpr const char* kSaveKeptText =
        "Your saved game could not be read. The old save was kept as \"{0}\". A new game starts now.";

    void Awake() override;
    void Update() override;
    void LoadScene();
    void InitPureTS(const engine::AsyncOperationHandle<std::vector<engine::TextAsset>>& handle);

    static void OnGameConfig(bool success);
    // Set when the tables could not all be loaded, so the player can say why it stopped: the table
    // and the line at fault, and what is wrong there.
    static const std::string& startupFailure();

private:
    static void showSaveNotice();
    static void showStartupFailure(const std::string& reason);
    static std::string tablesFailure();
    struct State {
        std::string startupFailure;
    };
};
