#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {
// Shorter than this is instant: it also keeps the loop count of an endless tween in range.
constexpr double kShortest = 1e-4;
// Sixty frames of 1/60 s add up to a hair under a second: that must not cost a frame.
constexpr double kSlack = 1e-6;
}  // namespace

TweenCore::TweenCore(const Object* target, double duration, Ease ease_, bool unscaled_)
    : ease(ease_),
      unscaled(unscaled_),
      target_(target),
      hasTarget_(target != nullptr),
      duration_(duration >= kShortest ? duration : 0) {}

double TweenCore::totalTime() const {
    if (duration_ <= 0) return delay;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + duration_ * loops;
}

bool TweenCore::show(double t, bool toEnd) {
    if (gone()) return false;
    double local = t - delay;
    if (local < 0 && !toEnd) return true;  // still waiting out the delay
    try {
        if (!started_) {
            started_ = true;
            begin();
        }
        if (duration_ <= 0) {
            render(0, 1.0);
            return true;
        }
        const double d = duration_;
        std::int64_t loop;
        double pos;
        if (toEnd || (loops >= 0 && local + kSlack >= d * loops)) {
            if (loops >= 0) {
                loop = loops - 1;
            } else {  // an endless tween ends on the forward pass it is in, or the next one
                loop = local > 0 ? static_cast<std::int64_t>(std::floor(local / d)) : 0;
                if (loopType == LoopType::Yoyo && loop % 2 != 0) ++loop;
            }
            pos = d;
        } else {
            double q = std::floor(local / d);
            loop = static_cast<std::int64_t>(q);
            pos = std::min(std::max(local - q * d, 0.0), d);
        }
        double progress = pos / d;
        if (loopType == LoopType::Yoyo && loop % 2 != 0) progress = 1 - progress;
        render(loop, progress);
    } catch (const std::exception& e) {
        broken_ = true;
        Log::Error(std::string("a tween stopped: ") + e.what());
        return false;
    } catch (...) {
        broken_ = true;
        Log::Error("a tween stopped: unknown error");
        return false;
    }
    return true;
}

void TweenCore::advance(double dt) {
    if (!active_) return;
    if (gone()) {
        stop();
        return;
    }
    elapsed_ += dt;
    bool atEnd = elapsed_ + kSlack >= totalTime();
    if (!show(elapsed_, atEnd)) {
        stop();
        return;
    }
    if (active_ && atEnd) finish();  // unless something it ran has killed it
}

void TweenCore::complete() {
    if (!active_ || ending_) return;
    ending_ = true;  // a callback run on the way may complete it again
    bool shown = show(elapsed_, true);
    ending_ = false;
    if (!shown) {
        stop();
        return;
    }
    if (active_) finish();
}

void TweenCore::stop() {
    if (!active_) return;
    active_ = false;
    onComplete = nullptr;  // whatever it holds goes now, not when the manager next sweeps
    ended();
}

void TweenCore::finish() {
    completed_ = true;
    auto fn = std::move(onComplete);
    stop();
    if (fn) runCallback(fn, "a tween's completion callback failed");
}

void TweenCore::adopt() {
    nested_ = true;
    if (loops < 0) loops = 1;
}

void runCallback(const std::function<void()>& fn, const char* what) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + ": unknown error");
    }
}

}  // namespace engine::detail
