#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Behaviour.h"

// Host of the script engine: a cache of script texts by file name, and the environment it can start.
class JSManager : public engine::Behaviour {
public:
    // The registered one, else one found in the scenes, else a new one on its own object.
    static JSManager* instance();

    std::map<std::string, std::string> jscache;

    // Adds each loaded text under its name; a name already cached makes the call fail.
    bool CacheJS(const engine::AsyncOperationHandle<std::vector<engine::TextAsset>>& handle);
    void Init();

    void Awake() override;
    void OnDestroy() override;

private:
    struct State {
        JSManager* instance = nullptr;
    };
};
