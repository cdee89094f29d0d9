/*
 * Simulates a burst of particles as plain data. Play() fills particles_, Update() moves and ages
 * them, and removeDead() drops the expired ones and ends the playing state when none is left.
 * Callers may read particles out and write them back, either from the front of the list or by the
 * places GetTriggerParticles() noted in insideAt_.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    particles_.clear();
    const Vector3 at = transform().position();
    const int n = std::min(burstCount, maxParticles);
    for (int i = 0; i < n; ++i) {
        // An even share of a full turn: with 12 particles, number 3 gets a quarter turn and flies
        // straight up.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(std::max(1, n));
        particles_.push_back({at, {std::cos(angle) * startSpeed, std::sin(angle) * startSpeed, 0}, startLifetime});
    }
    playing_ = true;
}

void ParticleSystem::Stop() {
    particles_.clear();
    insideAt_.clear();
    playing_ = false;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    const std::size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    // The full count, even when out was smaller: 12 living particles and room for 5 copies 5 and
    // returns 12.
    return particleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& list, int count) {
    const std::size_t n = std::min({list.size(), particles_.size(), static_cast<std::size_t>(std::max(0, count))});
    std::copy_n(list.begin(), n, particles_.begin());
    removeDead();
}

int ParticleSystem::GetTriggerParticles(std::vector<Particle>& inside) {
    inside.clear();
    insideAt_.clear();
    if (!trigger) return 0;
    const Rect volume = trigger->transform().worldRect();
    for (std::size_t i = 0; i < particles_.size(); ++i)
        if (volume.Contains({particles_[i].position.x, particles_[i].position.y})) {
            inside.push_back(particles_[i]);
            insideAt_.push_back(i);
        }
    return static_cast<int>(inside.size());
}

void ParticleSystem::SetTriggerParticles(const std::vector<Particle>& inside) {
    // Pairs by position: inside[k] goes back to the place noted for it, so the list must keep its
    // order and nothing may remove particles between the two calls.
    for (std::size_t k = 0; k < inside.size() && k < insideAt_.size(); ++k)
        if (insideAt_[k] < particles_.size()) particles_[insideAt_[k]] = inside[k];
    insideAt_.clear();
    removeDead();
}

void ParticleSystem::removeDead() {
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0; }),
                     particles_.end());
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() {
    if (!playing_) return;
    const float dt = Time::unscaledDeltaTime();
    for (Particle& p : particles_) {
        p.position = {p.position.x + p.velocity.x * dt, p.position.y + p.velocity.y * dt, p.position.z};
        p.remainingLifetime -= dt;
    }
    // The dead go before the trigger test, so a particle whose lifetime ends this frame raises
    // nothing.
    removeDead();
    if (!playing_ || !trigger) return;
    const Rect volume = trigger->transform().worldRect();
    if (std::any_of(particles_.begin(), particles_.end(), [&](const Particle& p) {
            return volume.Contains({p.position.x, p.position.y});
        }))
        triggered_.Invoke();
}

}  // namespace engine
