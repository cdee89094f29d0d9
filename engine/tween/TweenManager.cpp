/*
 * Keeps tweens as shared pointers in a vector and steps them from a frame hook. A step advances
 * the ones that are active and not nested, then sweeps out the others. A tween that ends or joins
 * a sequence between steps therefore stays listed until the next sweep.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/App.h"

namespace engine {

TweenManager::TweenManager() {
    hook_ = App::current().addFrameHook(FrameStage::Tweens, [this] { update(); });
}

TweenManager::~TweenManager() {
    // The hook captures this, so it must not outlive the manager.
    if (App::exists()) App::current().removeFrameHook(hook_);
}

TweenManager& TweenManager::instance() {
    return App::statics<TweenManager>();
}

void TweenManager::add(std::shared_ptr<detail::TweenCore> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenManager::update() {
    // A nested step would erase elements while the outer loop still counts on their indices.
    if (updating_) return;
    updating_ = true;
    const TimeState& ts = App::current().timeState();
    // This factor applies to unscaled time too; NaN, infinity and values of 0 or less freeze both
    // kinds.
    const double scale = std::isfinite(timeScale) && timeScale > 0 ? timeScale : 0;
    const double scaled = ts.deltaTime * scale;
    const double unscaled = ts.unscaledDeltaTime * scale;
    // Only what was there when the step began; callbacks may add tweens (the list may grow and move,
    // the tweens themselves do not) and end others.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore* t = tweens_[i].get();
        if (t->active() && !t->nested()) t->advance(t->unscaled ? unscaled : scaled);
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const auto& t) { return !t->active() || t->nested(); }),
                  tweens_.end());
    updating_ = false;
}

int TweenManager::killAll(const Object* target, bool complete) {
    // Without this check, null would match the tweens that have no target or have lost it.
    if (!target) return 0;
    int n = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto t = tweens_[i];  // held: completing runs callbacks that may add tweens
        if (!t->active() || t->nested() || t->target() != target) continue;
        if (complete)
            t->complete();
        else
            t->kill();
        ++n;
    }
    return n;
}

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return t->active() && !t->nested() && !t->gone();
    }));
}

}  // namespace engine
