#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class Furniture;

// The event-coin price of an event room's piece, beside its badge: on the left for a piece that stands
// right of 300 on the room, else on the right, so it stays on the screen. Nothing shows outside the
// event room.
class BPEventCost : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Ref<Furniture> furn;
    engine::Ref<engine::GameObject> left, right;
    engine::Ref<engine::Text> leftText, rightText;

    void Start() override;
};
