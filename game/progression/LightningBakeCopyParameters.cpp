/*
 * Takes over another mesh's baked lighting each time the component is enabled; a missing source, a
 * missing renderer or a source that is its own renderer leaves everything unchanged.
 */
#include "game/progression/LightningBakeCopyParameters.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

void LightningBakeCopyParameters::OnEnable() {
    const engine::MeshRenderer* from = meshFrom.get();
    engine::MeshRenderer* own = GetComponent<engine::MeshRenderer>();
    if (!from || !own || from == own) return;
    own->lightmapIndex = from->lightmapIndex;
    std::copy(std::begin(from->lightmapScaleOffset), std::end(from->lightmapScaleOffset),
              std::begin(own->lightmapScaleOffset));
}
