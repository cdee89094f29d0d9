#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/board/GameMode.h"

// One container per game mode, set in the scene; Setup shows the current mode's and hides the others.
// T is a scene object or a component on one; TData is the component's pair of mode and container.
template <class T, class TData>
class GameModeComponent : public engine::Behaviour {
public:
    // Editor-set, in order; a mode listed twice is an error (the first entry keeps it).
    std::vector<TData> _containers;

    // The container of a mode; none, and an error logged, for a mode without one.
    T* operator[](GameMode mode) {
        const auto& map = Collection();
        auto it = map.find(mode);
        if (it == map.end()) {
            engine::Log::Error("GameModeComponent: no container for mode " + std::to_string(static_cast<int>(mode)));
            return nullptr;
        }
        return it->second.get();
    }

    const std::map<GameMode, engine::Ref<T>>& Collection() {
        if (!_collection) CreateCollection();
        return *_collection;
    }

    void Setup(GameMode mode) {
        for (const auto& [m, container] : Collection())
            if (engine::GameObject* go = objectOf(container.get())) go->SetActive(m == mode);
    }

protected:
    void CreateCollection() {
        _collection.emplace();
        for (const TData& data : _containers) {
            if (!_collection->emplace(data.Mode(), data.Container()).second)
                engine::Log::Error("GameModeComponent: mode " + std::to_string(static_cast<int>(data.Mode())) +
                                   " is listed twice; the first container stays");
        }
    }

private:
    static engine::GameObject* objectOf(engine::GameObject* go) { return go; }
    template <class C>
    static engine::GameObject* objectOf(C* component) {
        return component ? component->gameObject() : nullptr;
    }

    std::optional<std::map<GameMode, engine::Ref<T>>> _collection;
};

// A pair of a mode and its container.
template <class T>
struct GameModeData {
    GameMode _mode = GameMode::Regular;
    engine::Ref<T> _container;

    GameMode Mode() const { return _mode; }
    T* Container() const { return _container.get(); }
};
