#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleSystem.h"
#include "game/economy/CurrencyController.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

// A counter of the older store: it shows the amount when enabled, and counts up (or down) to a new
// one in 0.03 s steps of real time, with the burst of particles streaming into its icon first when the
// amount grew.
class CurrencyIndicator : public engine::Behaviour {
public:
    // Editor-set.
    CurrencyType type = CurrencyType::Gem;
    engine::Ref<engine::Text> currencyCountText;
    engine::Ref<engine::GameObject> icon;
    float addTime = 0.2f;
    engine::Ref<engine::GameObject> psCurrency;  // a template; may be missing
    engine::Ref<engine::Slider> expProgressBar;
    engine::Ref<engine::Text> expLevelText;

    void updateView(CurrencyType typeUpdated, int amountPrev, int amount);
    void updateExpView(int) {}

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine countUp(int amountPrev, int amount);
    engine::Routine stream();
    void show(int amount);
    engine::Subscription updated_;
    engine::RoutineHandle _gemsCoroutine;
};

// On the burst's template: the copy goes once its particles are gone, and particles that reach the
// counter end there.
class CurrencyPS : public engine::Behaviour {
public:
    CurrencyPS() = default;
    CurrencyPS(const CurrencyPS& o) : engine::Behaviour(o), ps(o.ps), icon(o.icon) {}

    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::GameObject> icon;  // looked up, not read

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnParticleTrigger();

private:
    std::vector<engine::Particle> enter;
    int numInside = 0;
    int numInsidePrev = 0;  // the most particles seen inside so far
    engine::Subscription triggered_;
};
