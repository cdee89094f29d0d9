#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Routine.h"
#include "game/core/ZQ/SingletonMono.h"

namespace ZQ::Scripts::Core {

// The resource-update panel: initialises the catalog, checks it for updated catalogs, downloads them
// while the panel shows the progress, then hands control back. Offered to script modules; the game's
// own start-up updates the catalog itself.
class ABManager : public SingletonMono<ABManager> {
public:
    // What the panel shows: its progress bar "bar" (0 to 100) and its text "txt".
    struct Panel {
        float bar = 0;
        std::string txt;
    };

    static constexpr float CHECKTIMEMAX = 5.0f;

    // Starts the panel on ui; cb runs once the panel is done.
    void Init(std::shared_ptr<Panel> ui, std::function<void()> cb);
    engine::Routine CheckUpdate();
    engine::Routine Download();
    // Ends the panel: the callback runs at once, the bar fills over 2 seconds.
    void Skip();
    void ExitPanelCallback() {}
    // Android only: the native class "MyJar" copies a file.
    void CopyFile(const std::string& sourcePath, const std::string& filePath);
    // "OSX", "WindowsPlayer", "Android" or "iOS" by platform; none on any other.
    static std::optional<std::string> GetPlatformFolder();

    void Update() override;

    bool checkingUpdate = false;
    bool needUpdate = false;
    bool isUpdating = false;
    float checkUpdateTime = 0;
    std::vector<std::string> needUpdateCatalogs;
    engine::AsyncOperationHandle<std::vector<std::string>> updateHandle;
    bool nativeReady = false;  // "MyJar" was initialised with the activity
    std::vector<std::string> _streamResList;
    std::shared_ptr<Panel> panel;  // bar and txt
    std::function<void()> callback;
    bool enterMain = false;
};

}  // namespace ZQ::Scripts::Core
