#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "game/core/ZQ/SingletonMono.h"
#include "game/scripting/JsEnv.h"

// Host of the script environment (a cache of script texts by file name, and the environment it can
// start and ticks once a frame) and, needing neither, the opener of two package windows by name.
class JSManager : public ZQ::Scripts::Core::SingletonMono<JSManager> {
public:
    // "TipsUI" shows the toast with the text arg; "ADPlayMainUI" opens the mini-game menu (arg unused).
    // Any other name, or none, does nothing.
    static void OpenModel(const std::string& uiName, const std::string& arg);

    // Adds each loaded text under its name; a name already cached makes the call fail there.
    bool CacheJS(const engine::AsyncOperationHandle<std::vector<engine::TextAsset>>& handle);
    // Makes the environment, whose modules come from jscache, and asks it for the entry module.
    void Init();

    void Update() override;

    std::unique_ptr<JsEnv> jsEnv;  // none until Init
    std::map<std::string, std::string> jscache;
};
