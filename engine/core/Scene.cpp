/*
 * Builds a scene with no objects and hands out raw pointers to its roots, which the scene goes on
 * owning.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, std::string path, int buildIndex, int handle)
    : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex), handle_(handle) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

}  // namespace engine
