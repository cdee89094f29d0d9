/*
 * Keeps a per-App list of cameras, added as they wake, from which the lookups pick the usable
 * ones.
 */
#include "engine/canvas/Camera.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
struct Cameras {
    std::vector<Ref<Camera>> all;
};
Cameras& cameras() {
    return App::statics<Cameras>();
}
}  // namespace

void Camera::Awake() {
    auto& list = cameras().all;
    // Drops refs that no longer point at a camera, so dead entries do not pile up.
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& r) { return !r; }), list.end());
    list.emplace_back(this);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (auto& r : cameras().all)
        if (auto* c = r.get(); c && !c->destroyPending() && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return Ray({screen.x, screen.y, transform().position().z}, {0, 0, 1});
}

Camera* Camera::main() {
    // With two cameras tagged alike, the one that woke first wins.
    for (auto* c : allCameras())
        if (c->gameObject()->tag == "MainCamera") return c;
    return nullptr;
}

}  // namespace engine
