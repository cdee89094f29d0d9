/*
 * Checks a particle burst from its start to the death of its last particle, and how a trigger
 * object picks out the particles inside it. Both tests read particles into a list, set the
 * remaining lifetime of one to 0 and write it back, which ends that particle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    App app{testing_support::quietOptions()};

    // A burst of eight at (500, 500), 400 units a second outwards, half a second long.
    ParticleSystem* burst(GameObject* trigger = nullptr) {
        auto* go = GameObject::Create("Burst");
        // Held inactive while it is set up, since waking starts the burst and the settings have to
        // be in place by then.
        go->SetActive(false);
        go->transform().setPosition({500, 500, 0});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->burstCount = 8;
        ps->startLifetime = 0.5f;
        ps->trigger = trigger;
        go->SetActive(true);  // plays as it wakes
        return ps;
    }
};

TEST_F(ParticleSystemTest, ABurstFliesOutAndStopsOnceItsParticlesDied) {
    ParticleSystem* ps = burst();
    EXPECT_TRUE(ps->isPlaying());
    app.advance(0.25);
    std::vector<Particle> list(3);
    EXPECT_EQ(ps->GetParticles(list), 8) << "the count of all, however small the buffer";
    // 400 units a second for 0.25 s gives a distance of 100 from the centre.
    for (const Particle& p : list)
        EXPECT_NEAR(std::hypot(p.position.x - 500, p.position.y - 500), 100, 8);

    // a particle given no time left ends; the rest fly on
    list[0].remainingLifetime = 0;
    // Writes back the first entry only, so 8 - 1 = 7 particles are left.
    ps->SetParticles(list, 1);
    EXPECT_EQ(ps->particleCount(), 7);
    // The total is now 0.55 s, past the lifetime of 0.5 s.
    app.advance(0.3);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, TheTriggerListsTheParticlesInsideItAndEndsExactlyThose) {
    // a thin box on the right, where only the particle flying along +x passes
    auto* box = GameObject::Create("Box");
    box->transform().setPosition({600, 500, 0});
    // The box spans x from 580 to 620 and y from 490 to 510. The particle flying right is at 560
    // after 0.15 s, short of it, and at 600 after 0.25 s, in its middle.
    box->transform().sizeDelta = {40, 20};
    ParticleSystem* ps = burst(box);
    int raised = 0;
    auto sub = ps->Triggered().Subscribe([&] { ++raised; });
    app.advance(0.15);
    EXPECT_EQ(raised, 0) << "not there yet";
    app.advance(0.1);
    ASSERT_GT(raised, 0);

    std::vector<Particle> inside;
    ASSERT_EQ(ps->GetTriggerParticles(inside), 1);
    EXPECT_GT(inside[0].velocity.x, 0);
    inside[0].remainingLifetime = 0;
    ps->SetTriggerParticles(inside);
    EXPECT_EQ(ps->particleCount(), 7);
    // There is room for eight, but only the first seven entries are filled and checked.
    std::vector<Particle> rest(8);
    ps->GetParticles(rest);
    for (int i = 0; i < 7; ++i) {
        const Particle& p = rest[static_cast<std::size_t>(i)];
        // A velocity pointing right with almost no vertical part marks the particle that was in
        // the box.
        EXPECT_FALSE(p.velocity.x > 0 && std::abs(p.velocity.y) < 1) << "the one inside went, and only it";
    }
}

}  // namespace
