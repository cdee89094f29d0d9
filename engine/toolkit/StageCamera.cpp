/*
 * Makes an overlay camera on an object of its own at the first call, keeps it across scene loads
 * and hands out the same one afterwards, making another only when the held reference is empty.
 */
#include "engine/toolkit/StageCamera.h"

#include "engine/canvas/Camera.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {
struct State {
    Ref<Camera> camera;
};
}  // namespace

Camera* StageCamera::main() {
    auto& st = App::statics<State>();
    if (!st.camera) {
        GameObject* go = GameObject::Create("Stage Camera");
        SceneManager::DontDestroyOnLoad(go);
        Camera* camera = go->AddComponent<Camera>();
        camera->renderType = Camera::RenderType::Overlay;
        st.camera = camera;
    }
    return st.camera.get();
}

}  // namespace engine
