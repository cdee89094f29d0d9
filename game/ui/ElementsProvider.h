#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Toggle;
}

// A pool of list views: a rebuild takes back the views of the last one, newest first, and copies the
// template only when none is left. Views are never destroyed by the pool.
template <class T>
class ElementsProvider : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::GameObject> _container;
    engine::Ref<T> _tierPrefab;

    // A view to fill, shown last among its siblings.
    T* GetElement() {
        T* view = nullptr;
        while (!view && !_reservedTiers.empty()) {
            view = _reservedTiers.back().get();
            _reservedTiers.pop_back();
        }
        if (view) {
            view->gameObject()->SetActive(true);
        } else {
            if (!_tierPrefab) return nullptr;
            view = engine::Instantiate(_tierPrefab.get(), _container.get());
            if (!view) return nullptr;
            view->gameObject()->SetActive(true);
        }
        _activeTiers.emplace_back(view);
        view->transform().SetAsLastSibling();
        return view;
    }

    // Hides every view handed out and keeps them for the next rebuild.
    void Release() {
        for (auto& ref : _activeTiers) {
            if (!ref) continue;
            ref->gameObject()->SetActive(false);
            _reservedTiers.push_back(ref);
        }
        _activeTiers.clear();
    }

    const std::vector<engine::Ref<T>>& Active() const { return _activeTiers; }

    void OnDisable() override { Release(); }

private:
    std::vector<engine::Ref<T>> _activeTiers;
    std::vector<engine::Ref<T>> _reservedTiers;
};

// The star toggles of an achievement row.
class StarsProvider final : public ElementsProvider<engine::Toggle> {};
