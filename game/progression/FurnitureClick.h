#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Furniture;

// Beside a collider in a room: a tap that hits the collider goes to this furniture slot.
class FurnitureClick : public engine::Behaviour {
public:
    engine::Ref<Furniture> furniture;  // editor-set
};
