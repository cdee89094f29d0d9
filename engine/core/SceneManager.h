#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// The build-settings table and the loaded scenes of the running App. Loads and unloads asked for during
// a frame happen at the start of the next one, as on the phone.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Build settings: a scene by its index and project path ("Assets/_Merge/Scenes/0_Main"), built by
    // the builder. The index defaults to the next free one.
    int registerScene(std::string path, Builder builder, int buildIndex = -1);
    int sceneCountInBuildSettings() const { return static_cast<int>(entries_.size()); }
    // The build index of a path, with or without the file extension, of the end of a path from one of its
    // folders on, or of a bare scene name; -1 if none.
    int buildIndexOf(std::string_view pathOrName) const;

    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(std::string_view pathOrName, LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadScene(Scene* scene);
    static void UnloadScene(std::string_view pathOrName);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    // Moves a root object (or the root of the given object) into the scene that is never unloaded.
    static void DontDestroyOnLoad(GameObject* go);
    // Moves a root object among the templates, which never wake and never show.
    static void MoveToAssetStore(GameObject* go);

    // The scene objects are created in: the one being built, else the active one.
    Scene* creationTarget();
    Scene* dontDestroyScene();
    // Loads and unloads queued since the last call; true if anything happened.
    bool processPending();
    // Unloads every scene, the kept one included (the App's end).
    void unloadAll();
    // Runs a load right now (tests, and the App's first scene).
    void loadNow(int buildIndex, LoadSceneMode mode);
    bool hasPending() const { return !pending_.empty(); }

private:
    struct Entry {
        int buildIndex;
        std::string path;
        Builder builder;
    };
    struct Pending {
        bool load;
        int buildIndex;
        LoadSceneMode mode;
        int sceneHandle;
    };
    const Entry* entry(int buildIndex) const;
    void unload(Scene* scene);
    static SceneManager& self();

    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> dontDestroy_;
    std::unique_ptr<Scene> assetStore_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<Pending> pending_;
    int nextHandle_ = 1;
};

}  // namespace engine
