/*
 * Captures a grid's children as numbered cells and answers lookups by number, with an error log
 * and nullptr for a number outside the board.
 */
#include "game/board/Field.h"

#include <string>

#include "engine/core/Log.h"

Field::Field(engine::GameObject* container) : _container(container) {
    if (!container) return;
    _cells.reserve(container->childCount());
    for (const auto& cell : container->children()) _cells.emplace_back(cell.get());
}

engine::GameObject* Field::operator[](int id) const {
    if (id < 0 || id >= size()) {
        engine::Log::Error("Field: no cell " + std::to_string(id) + " on a board of " + std::to_string(size()));
        return nullptr;
    }
    return _cells[static_cast<std::size_t>(id)].get();
}

void Field::Show(bool isVisible) const {
    if (auto* go = _container.get()) go->SetActive(isVisible);
}

engine::GameObject* Field::chipIn(const engine::GameObject* cell) {
    if (!cell) return nullptr;
    // A chip already marked for destruction doesn't count, so its cell reads as empty before the
    // object itself is gone.
    for (const auto& child : cell->children())
        if (child->name() == "Chip" && !child->destroyPending()) return child.get();
    return nullptr;
}
