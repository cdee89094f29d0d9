#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// One board: its grid container and the container's cells, captured once in child order when the
// board is built (a cell's id is its index). The list is never refreshed.
class Field final {
public:
    Field() = default;
    explicit Field(engine::GameObject* container);

    // The cell of that id; none (and an error logged) for an id outside the board.
    engine::GameObject* operator[](int id) const;
    int size() const { return static_cast<int>(_cells.size()); }
    // Shows or hides the container.
    void Show(bool isVisible) const;
    engine::GameObject* container() const { return _container.get(); }

    // The cells in id order.
    std::vector<engine::Ref<engine::GameObject>>::const_iterator begin() const { return _cells.begin(); }
    std::vector<engine::Ref<engine::GameObject>>::const_iterator end() const { return _cells.end(); }

    // The chip lying in a cell (its child named "Chip"), none for an empty cell.
    static engine::GameObject* chipIn(const engine::GameObject* cell);

private:
    engine::Ref<engine::GameObject> _container;
    std::vector<engine::Ref<engine::GameObject>> _cells;
};
