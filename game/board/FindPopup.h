#pragma once
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Item;

// The finder popup: where an item comes from, and, when that source has a source of its own, where
// that one comes from. The item information popup sets the item and its source before it opens.
class FindPopup : public engine::Behaviour {
public:
    // Height of the panel with one row, and with two.
    static constexpr float kOneRowHeight = 490;
    static constexpr float kTwoRowsHeight = 850;

    static Item*& item();
    static Item*& source();

    // Which catalog item produces the given item: a real source that drops its type, else a source that
    // turns into it when emptied, else anything that drops its type (chests and gifts included).
    static Item* getSource(const Item* item);

    // Editor-set: the panel whose height follows the rows, and the two rows, each with a "DescText"
    // and the pictures "Icon1" (the source) and "Icon2" (what it gives).
    engine::Ref<engine::GameObject> tween;
    engine::Ref<engine::GameObject> info1;
    engine::Ref<engine::GameObject> info2;

    void OnEnable() override;
    void updateView();

private:
    struct State {
        Item* item = nullptr;
        Item* source = nullptr;
    };
    static State& s() { return engine::App::statics<State>(); }
};
