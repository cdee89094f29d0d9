/*
 * Runs animation tracks on game time and writes down what falls due on them. SetAnimation and the
 * clearing methods change tracks_ and order_ together, and Update moves each unfinished track on
 * by the frame's time, adding events and completions to the history. playing() and pose() search
 * order_ from its end, so the unfinished track set last decides.
 */
#include "engine/render/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

const SkeletonAnimation::TrackEntry* SkeletonAnimation::SetAnimation(int trackIndex,
                                                                     const std::string& animation,
                                                                     bool loop) {
    const SkeletonData::Animation* a = skeletonData ? skeletonData->FindAnimation(animation) : nullptr;
    if (!a || trackIndex < 0) {
        Log::Error("skeleton " + (gameObject() ? gameObject()->name() : std::string()) + ": no animation \"" +
                   animation + "\" for track " + std::to_string(trackIndex));
        return nullptr;
    }
    const float now = Time::time();
    // The End of the old animation has to be recorded before its entry is overwritten below; it
    // carries the same time as the new Start.
    if (auto it = tracks_.find(trackIndex); it != tracks_.end()) end(it->second, now);
    // A map keeps its entries in place, so the returned pointer outlives changes to other tracks.
    // It dies when this track is cleared, and setting the track again rewrites what it points to.
    TrackEntry& entry = tracks_[trackIndex];
    entry = {trackIndex, a->name, loop, a->duration, 0, now, false};
    // Moves the track to the end: with order 0, 1, setting track 0 gives 1, 0.
    std::erase(order_, trackIndex);
    order_.push_back(trackIndex);
    history_.push_back({Record::Kind::Start, now, trackIndex, a->name, loop, {}});
    return &entry;
}

void SkeletonAnimation::ClearTracks() {
    const float now = Time::time();
    for (auto& [index, entry] : tracks_) end(entry, now);
    tracks_.clear();
    order_.clear();
}

void SkeletonAnimation::ClearTrack(int trackIndex) {
    auto it = tracks_.find(trackIndex);
    if (it == tracks_.end()) return;
    end(it->second, Time::time());
    tracks_.erase(it);
    std::erase(order_, trackIndex);
}

void SkeletonAnimation::end(TrackEntry& entry, float at) {
    history_.push_back({Record::Kind::End, at, entry.trackIndex, entry.animation, entry.loop, {}});
}

const SkeletonAnimation::TrackEntry* SkeletonAnimation::GetCurrent(int trackIndex) const {
    auto it = tracks_.find(trackIndex);
    return it == tracks_.end() ? nullptr : &it->second;
}

std::vector<const SkeletonAnimation::TrackEntry*> SkeletonAnimation::tracks() const {
    std::vector<const TrackEntry*> out;
    for (auto& [index, entry] : tracks_) out.push_back(&entry);
    return out;
}

std::string SkeletonAnimation::playing() const {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if (auto e = tracks_.find(*it); e != tracks_.end() && !e->second.complete) return e->second.animation;
    return {};
}

SkeletonAnimation::Pose SkeletonAnimation::pose() const {
    Pose p;
    const std::string animation = playing();
    const SkeletonData::Animation* a = skeletonData ? skeletonData->FindAnimation(animation) : nullptr;
    if (!a || a->duration <= 0) return p;
    const TrackEntry* entry = nullptr;
    for (auto it = order_.rbegin(); it != order_.rend() && !entry; ++it)
        if (auto e = tracks_.find(*it); e != tracks_.end() && !e->second.complete) entry = &e->second;
    // At 2.5 seconds of a 2-second loop u is 0.25 and wave is 1, so a bob is up by 0.05 and a sway
    // stands at 8 degrees.
    const float u = std::fmod(entry->trackTime, a->duration) / a->duration;  // 0 to 1 through the pass
    const float wave = std::sin(2 * Mathf::PI * u);
    if (a->motion == "bob")
        p.offset.y = 0.05f * wave;
    else if (a->motion == "hop")
        p.offset.y = 0.2f * std::sin(Mathf::PI * u);
    else if (a->motion == "shake")
        p.offset.x = 0.06f * std::sin(6 * Mathf::PI * u);
    else if (a->motion == "sway")
        p.degrees = 8 * wave;
    else if (a->motion == "pulse")
        p.scale = 1 + 0.1f * wave;
    return p;
}

void SkeletonAnimation::Start() {
    // An animation already set on track 0 by other code is kept.
    if (!startingAnimation.empty() && !GetCurrent(0)) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0 || !skeletonData) return;
    for (auto& [index, entry] : tracks_) {
        if (entry.complete) continue;
        const SkeletonData::Animation* a = skeletonData->FindAnimation(entry.animation);
        const float from = entry.trackTime, to = from + dt;
        entry.trackTime = to;
        if (!a) continue;
        const float length = entry.duration;
        auto due = [&](float trackTime) { return entry.startTime + trackTime; };
        if (length <= 0) {  // a pose without length completes at once, and a loop of it every frame
            // from is 0 only in the first frame that moves the track, so a looping pose gives its
            // events once.
            for (const auto& e : a->events)
                if (from == 0)
                    history_.push_back(
                        {Record::Kind::Event, due(0), index, entry.animation, entry.loop, e.name});
            history_.push_back({Record::Kind::Complete, due(to), index, entry.animation, entry.loop, {}});
            if (!entry.loop) entry.complete = true;
            continue;
        }
        // Every pass the frame reaches into, with its events and its end.
        for (float pass = std::floor(from / length) * length; pass < to; pass += length) {
            for (const auto& e : a->events) {
                // With length 1, an event at 0.5 and a frame from 0.9 to 2.1, the passes tried
                // start at 0, 1 and 2; the event falls due at 1.5 alone, and completions at 1 and
                // 2.
                float t = pass + e.time;
                // an event at the very start belongs to the pass it starts
                if ((t > from || (from == 0 && t == 0)) && t <= to)
                    history_.push_back(
                        {Record::Kind::Event, due(t), index, entry.animation, entry.loop, e.name});
            }
            float end = pass + length;
            if (end > from && end <= to) {
                history_.push_back(
                    {Record::Kind::Complete, due(end), index, entry.animation, entry.loop, {}});
                if (!entry.loop) {
                    entry.complete = true;
                    // Holds the track at its end and leaves the loop, so a long frame cannot start
                    // a second pass of a single play.
                    entry.trackTime = length;
                    break;
                }
            }
        }
    }
}

}  // namespace engine
