#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// What an energy offer shows only inside the event, where the energy bought is the event's.
class BPBuyEnergy : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> list;  // editor-set
    void OnEnable() override;
};
