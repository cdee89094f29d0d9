#include "game/core/CoroutineManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

CoroutineManager* CoroutineManager::Instance() {
    auto& st = s();
    if (auto* host = st.instance.get()) return host;
    auto* go = engine::GameObject::Create("CoroutineManager");
    engine::SceneManager::DontDestroyOnLoad(go);
    auto* host = go->AddComponent<CoroutineManager>();
    st.instance = host;
    return host;
}

void CoroutineManager::Awake() {
    auto& st = s();
    if (auto* host = st.instance.get(); host && host != this) {
        // one host is enough; a copy would split the routines between two objects
        engine::Destroy(gameObject());
        return;
    }
    st.instance = this;
}
