#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

// One particle, in world space of the design canvas.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float remainingLifetime = 0;
};

// A burst of particles: when it plays it emits `burstCount` particles at its object's position, flying
// out at `startSpeed` in evenly spread directions; each moves by its velocity and dies when its
// lifetime runs out. Once the burst is out and every particle died, the system has stopped. Time is
// real time, as the counters that use it step in real time. Only the logic runs: the window does not
// draw particles.
//
// The trigger volume is the world rect of `trigger`: while particles are inside it, `Triggered` is
// raised once a frame after they moved, and GetTriggerParticles lists them.
class ParticleSystem : public Behaviour {
public:
    ParticleSystem() = default;
    // A copy takes the settings; it plays its own burst.
    ParticleSystem(const ParticleSystem& o)
        : Behaviour(o),
          maxParticles(o.maxParticles),
          burstCount(o.burstCount),
          startLifetime(o.startLifetime),
          startSpeed(o.startSpeed),
          playOnAwake(o.playOnAwake),
          trigger(o.trigger) {}

    // Editor-set.
    int maxParticles = 30;
    int burstCount = 12;
    float startLifetime = 1.0f;
    float startSpeed = 400;  // design units a second
    bool playOnAwake = true;
    Ref<GameObject> trigger;

    void Play();
    void Stop();  // the particles vanish
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Copies up to out.size() of the living particles into out; returns how many there are.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the first `count` living particles by those of the list (a zero lifetime ends one).
    void SetParticles(const std::vector<Particle>& list, int count);
    // The particles inside the trigger volume now; returns their number.
    int GetTriggerParticles(std::vector<Particle>& inside);
    // Writes back the particles the last GetTriggerParticles listed, in their own places.
    void SetTriggerParticles(const std::vector<Particle>& inside);
    Event<>& Triggered() { return triggered_; }

    void Awake() override;
    void Update() override;

private:
    void removeDead();
    std::vector<Particle> particles_;
    std::vector<std::size_t> insideAt_;  // where the listed trigger particles sit
    bool playing_ = false;
    Event<> triggered_;
};

}  // namespace engine
