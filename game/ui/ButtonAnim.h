#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

// A button's two pictures, with a routine that comes round every second while it is enabled; it
// moves nothing yet.
class ButtonAnim : public engine::Behaviour {
public:
    engine::Ref<engine::Image> topImage;  // editor-set
    engine::Ref<engine::Image> bottomImage;

    void OnEnable() override;

private:
    engine::Routine beat();
};
