#pragma once
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Ray.h"

namespace engine {

// A shape on a game object that ray casts can hit. Enabled colliders on active objects take part;
// each registers with the running App when it wakes, so templates and never-activated objects stay
// out of every cast. A shape that overrides Awake calls this one first.
class Collider : public Behaviour {
public:
    void Awake() override;

    // The world-space box the shape fills now, following its object's transform.
    virtual Bounds bounds() const = 0;
    // Where the ray meets this shape within maxDistance, whatever its enabled state.
    bool Raycast(const Ray& ray, float maxDistance, float& distance) const;

    // Takes part in casts now: enabled, on an active object, neither it nor its object being destroyed.
    bool takesPart() const;

    // Every collider that has woken in this App, in waking order (some may read null).
    static const std::vector<Ref<Collider>>& all();

private:
    struct State {
        std::vector<Ref<Collider>> all;
    };
    static State& s() { return App::statics<State>(); }
};

}  // namespace engine
