#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// On a task view: the event's background shows while the game is inside the event.
class BPEventTask : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> eventBg;  // editor-set

    void OnEnable() override;
};
