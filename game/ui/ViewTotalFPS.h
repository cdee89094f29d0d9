#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The developer's frame counter: the frames of each last second.
class ViewTotalFPS : public engine::Behaviour {
public:
    engine::Ref<engine::Text> TheLable;  // editor-set
    float LastTime = 0;
    int TheFPS = 0;

    void Start() override;
    void LateUpdate() override;
};
