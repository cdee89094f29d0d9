/*
 * Keeps the identity of one scene and owns its root objects, so roots still held when the scene is
 * destroyed go with it. Other code only reads; the friend classes change the flags and the root
 * list.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex, int handle);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Defined in the .cpp, where GameObject is complete, as unique_ptr needs that to delete the
    // roots.
    ~Scene();

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    bool isAssetStore() const { return assetStore_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t rootCount() const { return roots_.size(); }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class App;
    std::string name_, path_;
    int buildIndex_, handle_;
    bool loaded_ = true;
    bool assetStore_ = false;  // templates: never active in the hierarchy
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
