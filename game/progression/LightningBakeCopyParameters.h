#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

// Lets a variant mesh use the light map baked for another mesh: when enabled, copies meshFrom's
// light-map index and scale-offset onto the mesh renderer of its own object.
class LightningBakeCopyParameters : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> meshFrom;  // editor-set; none: nothing is copied

    void OnEnable() override;
};
