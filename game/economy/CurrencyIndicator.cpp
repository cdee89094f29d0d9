/*
 * Moves a displayed amount from its old value to its new one in short real-time steps, after
 * steering a burst of particles to the icon when the amount grew. A change arrives through the
 * subscription made in Awake, passes the filter in updateView and starts countUp, which waits for
 * stream to finish before the number moves. The burst is a copy of a template; with CurrencyPS on
 * it, the copy destroys itself once its system stops, so stream tests its reference again after
 * waiting.
 */
#include "game/economy/CurrencyIndicator.h"

#include <algorithm>

#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "game/core/Tools.h"
#include "game/economy/CountPulse.h"

namespace {
constexpr float kStep = 0.03f;
}  // namespace

void CurrencyIndicator::Awake() {
    // The subscription is not dropped on disabling, so changes still arrive while the counter is
    // hidden and updateView has to turn them away.
    updated_ = CurrencyController::updateCurrency().Subscribe(
        [this](CurrencyType t, int prev, int now) { updateView(t, prev, now); });
}

void CurrencyIndicator::OnEnable() {
    show(CurrencyController::amount(type));
}

void CurrencyIndicator::show(int amount) {
    if (currencyCountText) currencyCountText->text = Tools::getNumberString(amount);
}

void CurrencyIndicator::updateView(CurrencyType typeUpdated, int amountPrev, int amount) {
    // a change while hidden is not played: the next enabling shows the amount
    if (typeUpdated != type || !gameObject()->activeInHierarchy() || !gameObject()->activeSelf()) return;
    if (amountPrev == amount) return;
    _gemsCoroutine = StartCoroutine(countUp(amountPrev, amount));
}

engine::Routine CurrencyIndicator::countUp(int amountPrev, int amount) {
    int currentAmount = amountPrev;
    const int addamount = amount - amountPrev;
    // A decrease skips the burst. With the default addTime of 0.2, an increase waits about 0.6 s
    // here: 0.01, then 0.2, then 14 steps of 0.03.
    if (addamount > 0 && psCurrency) co_await stream();
    // Seven is the number of 0.03 s steps that fit the default addTime of 0.2, so changing either
    // time breaks the match. Adding 100 moves 14 a step and reaches 98; the rest comes from the
    // final show. Changes below 7 give a step of 0.
    const int addatsecond = addamount / 7;
    // Starts at 1 so that the first coin step already moves: with 600 in the store after adding
    // 100, it shows 500 + 14 = 514.
    int counter = 1;
    for (float i = 0; i < addTime; i += kStep) {
        // the coins re-read the store at each step, so that a spend meanwhile shows
        currentAmount = type == CurrencyType::Coins ? CurrencyController::coins() - addamount + addatsecond * counter
                                                    : currentAmount + addatsecond;
        show(currentAmount);
        if (currencyCountText) pulseCount(currencyCountText.get(), kStep);
        if (type == CurrencyType::Exp) updateExpView(currentAmount);
        co_await engine::WaitForSecondsRealtime(kStep);
        ++counter;
    }
    const int last = type == CurrencyType::Coins ? CurrencyController::coins() : amount;
    show(last);
    if (type == CurrencyType::Exp) updateExpView(last);
}

engine::Routine CurrencyIndicator::stream() {
    engine::Log::Info("psCoroutine");
    co_await engine::WaitForSecondsRealtime(0.01f);
    engine::GameObject* copy = engine::Instantiate(psCurrency.get(), gameObject()->parent());
    copy->SetActive(true);
    copy->transform().localScale = {1, 1, 1};
    engine::Ref<engine::ParticleSystem> ps = copy->GetComponent<engine::ParticleSystem>();
    co_await engine::WaitForSecondsRealtime(0.2f);
    if (!ps) co_return;
    // GetParticles fills this buffer, so it is sized once for the largest number the system
    // allows.
    std::vector<engine::Particle> particles(static_cast<std::size_t>(std::max(0, ps->maxParticles)));
    const engine::Vector3 endPos = icon ? icon->transform().position() : transform().position();
    std::size_t counter = 1;
    // each step steers one particle more towards the icon
    for (float y = 0; y < 2 * addTime && ps; y += kStep) {
        const int alive = ps->GetParticles(particles);
        const std::size_t n = std::min({counter, particles.size(), static_cast<std::size_t>(alive)});
        // Half the old velocity is kept and four times the remaining distance added, so a resting
        // particle 2 units away gets a speed of 8 and slows as it closes in.
        for (std::size_t k = 0; k < n; ++k)
            particles[k].velocity = particles[k].velocity * 0.5f + (endPos - particles[k].position) * 4;
        ps->SetParticles(particles, alive);
        co_await engine::WaitForSecondsRealtime(kStep);
        ++counter;
    }
    if (!ps) co_return;
    const int alive = ps->GetParticles(particles);
    // Particles still under way are put on the icon and stopped there.
    for (int k = 0; k < alive && k < static_cast<int>(particles.size()); ++k) {
        particles[static_cast<std::size_t>(k)].velocity = {0, 0, 0};
        particles[static_cast<std::size_t>(k)].position = endPos;
    }
    ps->SetParticles(particles, alive);
}

void CurrencyPS::Start() {
    ps = GetComponent<engine::ParticleSystem>();
    icon = engine::GameObject::Find("CanvasUI/GameUI/Top/CoinsIndicator/Image");
    if (ps) triggered_ = ps->Triggered().Subscribe([this] { OnParticleTrigger(); });
}

void CurrencyPS::Update() {
    if (ps && ps->isStopped()) engine::Destroy(gameObject());
}

void CurrencyPS::OnDisable() {
    if (ps) engine::Destroy(gameObject());
}

void CurrencyPS::OnParticleTrigger() {
    if (!ps) return;
    const int inside = ps->GetTriggerParticles(enter);
    if (inside <= numInsidePrev) return;  // no new arrival
    // enter holds copies, so the zero lifetimes take effect through the write-back below.
    for (engine::Particle& p : enter) p.remainingLifetime = 0;
    // the arrivals end where they are
    ps->SetTriggerParticles(enter);
    numInsidePrev = inside;
}
