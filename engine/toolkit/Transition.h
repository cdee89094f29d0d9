#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/toolkit/TransitionDesc.h"

namespace engine {

class GComponent;

// A timed animation of a component's children (a toast that slides in, waits and fades). A track
// leaves its property alone until its first key, goes from key to key with the later key's ease
// ("visible" jumps), and holds the last value. Runs on unscaled time in the tween step, counting
// from the frame after Play; the completion callback runs once, when the last pass ends.
class Transition : public std::enable_shared_from_this<Transition> {
public:
    Transition(GComponent* owner, TransitionDesc desc);
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    const std::string& name() const { return desc_.name; }
    GComponent* owner() const;
    float totalDuration() const { return desc_.duration; }

    void Play(std::function<void()> onComplete = {});
    // times passes (-1: until stopped) after delay seconds. Playing it again while it runs ends the
    // running play first, as if it had completed.
    void Play(int times, float delay, std::function<void()> onComplete = {});
    // Once backwards, from its end to its start (which it then holds).
    void PlayReverse(std::function<void()> onComplete = {});
    bool reversed() const { return reversed_; }
    // setToComplete shows the end; processCallback runs the completion callback.
    void Stop(bool setToComplete = true, bool processCallback = false);
    bool playing() const { return playing_; }

    // The tween step's work: moves every playing transition on by the frame's unscaled time.
    static void AdvanceAll(double dt);

private:
    void advance(double dt);
    void apply(double t);
    void play(int times, float delay, bool reversed, std::function<void()> onComplete);
    void finish(bool setToComplete, bool runCallback);

    Ref<GComponent> owner_;
    TransitionDesc desc_;
    std::function<void()> onComplete_;
    bool playing_ = false;
    bool reversed_ = false;
    double time_ = 0;
    int timesLeft_ = 0;
    int startFrame_ = -1;
};

}  // namespace engine
