/*
 * Plays keyframe tracks on a component and its children. The Play variants set up the state and
 * list the transition in a shared list of weak pointers; a frame hook calls AdvanceAll, which
 * moves each listed transition that is still playing through advance() and apply(). Both a natural
 * end and Stop go through finish(), which may show the end and run the callback. Transitions that
 * stopped or were freed are dropped from the list after the step.
 */
#include "engine/toolkit/Transition.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/toolkit/GComponent.h"

namespace engine {
namespace {

struct State {
    std::vector<std::weak_ptr<Transition>> playing;
    int hook = 0;
    // Runs at the first use of s(), so the hook is installed by the first play and not before.
    State() {
        hook = App::current().addFrameHook(
            FrameStage::Tweens, [] { Transition::AdvanceAll(App::current().timeState().unscaledDeltaTime); },
            10);
    }
};
State& s() {
    return App::statics<State>();
}

void setProp(GObject* o, const std::string& prop, const std::vector<float>& v) {
    if (v.empty()) return;
    // A single number serves both axes: a "scale" key of {2} scales x and y by 2.
    float a = v[0], b = v.size() > 1 ? v[1] : v[0];
    if (prop == "x")
        o->setX(a);
    else if (prop == "y")
        o->setY(a);
    else if (prop == "xy")
        o->SetXY(a, b);
    else if (prop == "alpha")
        o->setAlpha(a);
    else if (prop == "scale")
        o->SetScale(a, b);
    else if (prop == "rotation")
        o->setRotation(a);
    else if (prop == "visible")
        o->setVisible(a != 0);
}

}  // namespace

// Stretches the duration so that no last key is cut off: 1 second with a last key at 1.4 becomes
// 1.4. Only the final key is looked at, so keys must be in time order.
Transition::Transition(GComponent* owner, TransitionDesc desc) : owner_(owner), desc_(std::move(desc)) {
    for (auto& track : desc_.tracks)
        if (!track.keys.empty() && track.keys.back().time > desc_.duration)
            desc_.duration = track.keys.back().time;
}

GComponent* Transition::owner() const {
    return owner_.get();
}

void Transition::Play(std::function<void()> onComplete) {
    Play(1, 0, std::move(onComplete));
}

void Transition::Play(int times, float delay, std::function<void()> onComplete) {
    play(times, delay, false, std::move(onComplete));
}

void Transition::PlayReverse(std::function<void()> onComplete) {
    play(1, 0, true, std::move(onComplete));
}

void Transition::play(int times, float delay, bool reversed, std::function<void()> onComplete) {
    if (!owner_) {
        Log::Warning("toolkit: transition " + desc_.name + " of a disposed component is not played");
        return;
    }
    // Must come before the new state is written: finish() takes and clears onComplete_, which
    // would otherwise be the new play's callback.
    if (playing_) Stop(true, true);
    onComplete_ = std::move(onComplete);
    playing_ = true;
    reversed_ = reversed;
    // 0 counts as one pass; a negative number is never counted down and plays until stopped.
    timesLeft_ = times == 0 ? 1 : times;
    // Negative time is the delay still to wait: a delay of 0.5 starts at -0.5, and advance() shows
    // nothing until it reaches 0.
    time_ = delay > 0 ? -static_cast<double>(delay) : 0.0;
    startFrame_ = Time::frameCount();
    if (time_ >= 0) apply(0);
    auto& list = s().playing;
    // Needs the transition to be owned by a shared_ptr, or this throws. The list keeps only a weak
    // pointer, so playing does not keep a transition alive.
    auto self = shared_from_this();
    for (auto& w : list)
        if (w.lock() == self) return;  // replayed from its own callback: listed already
    list.push_back(self);
}

void Transition::Stop(bool setToComplete, bool processCallback) {
    if (playing_) finish(setToComplete, processCallback);
}

void Transition::AdvanceAll(double dt) {
    auto& list = s().playing;
    // Callbacks may start other transitions, which appends to the list and could invalidate an
    // iteration over it. The check of playing_ skips those that an earlier callback stopped in
    // this step.
    auto snapshot = list;
    for (auto& weak : snapshot)
        if (auto t = weak.lock(); t && t->playing_) t->advance(dt);
    std::erase_if(s().playing, [](const std::weak_ptr<Transition>& w) {
        auto t = w.lock();
        return !t || !t->playing_;
    });
}

void Transition::advance(double dt) {
    if (!owner_) {  // its component went: stop quietly
        playing_ = false;
        onComplete_ = nullptr;
        return;
    }
    if (Time::frameCount() == startFrame_) return;  // time counts from the frame after Play
    time_ += dt;
    if (time_ < 0) return;
    // A tiny slack so that a duration of whole frames ends on its frame despite rounding.
    constexpr double kSlack = 1e-6;
    // One long step can end several passes: with a duration of 0.5, an endless play at 1.2 goes to
    // 0.7, then 0.2.
    while (time_ + kSlack >= desc_.duration) {
        if (timesLeft_ > 0 && --timesLeft_ == 0) {
            finish(true, true);
            return;
        }
        if (desc_.duration <= 0) {  // an endless play of nothing: hold it
            time_ = 0;
            break;
        }
        time_ -= desc_.duration;
        // The slack can leave a value just below 0, which would read as a delay.
        if (time_ < 0) time_ = 0;
    }
    apply(time_);
}

void Transition::apply(double t) {
    GComponent* owner = owner_.get();
    if (!owner) return;
    // Mirrors the time: with a duration of 2, 0.5 becomes 1.5. finish() passes the full duration,
    // which becomes 0, so a reversed play ends on its start.
    if (reversed_) t = std::max(0.0, static_cast<double>(desc_.duration) - t);
    for (auto& track : desc_.tracks) {
        auto& keys = track.keys;
        if (keys.empty() || t < keys.front().time) continue;
        GObject* target = track.target.empty() ? owner : owner->GetChild(track.target);
        if (!target) continue;
        // Finds the last key at or before t; of keys that share a time the later one wins.
        std::size_t k = 0;
        while (k + 1 < keys.size() && keys[k + 1].time <= t) ++k;
        if (k + 1 == keys.size() || track.prop == "visible") {
            setProp(target, track.prop, keys[k].value);
            continue;
        }
        const auto& from = keys[k];
        const auto& to = keys[k + 1];
        float span = to.time - from.time;
        // The fraction of the way between the keys, eased: with keys at 1 and 3 seconds, t = 1.5
        // gives 0.25, so a linear 10 to 20 stands at 12.5.
        float e = Easing::Evaluate(to.ease, span > 0 ? static_cast<float>((t - from.time) / span) : 1.0f);
        std::vector<float> v(from.value.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            // A number missing from the later key holds the earlier key's value.
            float end = i < to.value.size() ? to.value[i] : from.value[i];
            v[i] = from.value[i] + (end - from.value[i]) * e;
        }
        setProp(target, track.prop, v);
    }
}

void Transition::finish(bool setToComplete, bool runCallback) {
    // Cleared before the callback, so that a Play from inside it starts afresh instead of stopping
    // this play again.
    playing_ = false;
    if (setToComplete) apply(desc_.duration);
    // Moved to a local because a Play from inside the callback assigns onComplete_ while the old
    // function is still running.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (!runCallback || !callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error("toolkit: the completion of transition " + desc_.name + " failed: " + e.what());
    } catch (...) {
        Log::Error("toolkit: the completion of transition " + desc_.name + " failed");
    }
}

}  // namespace engine
