#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Developer objects kept together in the scene; nothing reads them.
class DebugGOs : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> gos;
    std::vector<engine::Ref<engine::GameObject>> shopGOs;
};
