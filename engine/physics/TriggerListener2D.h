#pragma once

namespace engine {

class Collider2D;

// A component that hears of the colliders overlapping a trigger collider on its object: at every
// physics step, once for each collider that touches it.
class TriggerListener2D {
public:
    virtual ~TriggerListener2D() = default;
    virtual void OnTriggerStay2D(Collider2D& other) = 0;
};

}  // namespace engine
