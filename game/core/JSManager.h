#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "game/core/ZQ/SingletonMono.h"

// Host of the script engine: a cache of script texts by file name, and the environment it can start.
class JSManager : public ZQ::Scripts::Core::SingletonMono<JSManager> {
public:
    std::map<std::string, std::string> jscache;

    // Adds each loaded text under its name; a name already cached makes the call fail.
    bool CacheJS(const engine::AsyncOperationHandle<std::vector<engine::TextAsset>>& handle);
    void Init();
};
