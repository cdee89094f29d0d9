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
    // The reason of a start-up that stops on a table: {0} the table, {1} where and what is wrong there
    // ("line {0}: {1}" when the fault is on one line).
    static constexpr const char* kTableFailedText =
        "The configuration table {0} could not be loaded ({1}), so the game cannot start.";
    static constexpr const char* kTableLineText = "line {0}: {1}";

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
    static void showStartupFailure(const std::string& reason, std::vector<std::string> args = {});
    static void stopOnTables();
    struct State {
        std::string startupFailure;
    };
};
