#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/SkeletonData.h"

namespace engine {

// A skeletal animation stand-in: no bones are posed (pose() moves the piece whole), but the
// animation state runs as the real one does. Each track plays one animation of the skeleton's data,
// once or looping, on game time from the frame it was set; setting a track's animation ends the one
// it had, and clearing ends them all. What happens is recorded with the moment it fell due (game
// time, exact, not rounded to frames): the set, its start, each keyed event, each completion (every
// pass of a loop; once for a single play, which then holds its last pose on the track) and its end.
class SkeletonAnimation : public Behaviour {
public:
    struct TrackEntry {
        int trackIndex = 0;
        std::string animation;
        bool loop = false;
        float duration = 0;
        float trackTime = 0;    // seconds played
        float startTime = 0;    // game time when it was set
        bool complete = false;  // a single play ran out
    };
    struct Record {
        enum class Kind { Start, Event, Complete, End };
        Kind kind;
        float time = 0;
        int track = 0;
        std::string animation;
        bool loop = false;
        std::string event;  // a keyed event's name
    };

    std::shared_ptr<const SkeletonData> skeletonData;
    // Set on track 0 at the first frame, when given.
    std::string startingAnimation;
    bool startingLoop = false;

    // The animation of the skeleton's data by name, from its start; null (and an error line) for a name
    // the data lacks or a negative track, which leave the track as it was.
    const TrackEntry* SetAnimation(int trackIndex, const std::string& animation, bool loop);
    void ClearTracks();
    void ClearTrack(int trackIndex);
    const TrackEntry* GetCurrent(int trackIndex) const;
    std::vector<const TrackEntry*> tracks() const;

    const std::vector<Record>& history() const { return history_; }
    // The animation set last that still plays (looping, or not run out yet); "" when none does.
    std::string playing() const;

    // How the piece stands now, for a front end that draws it whole: moved by the motion of the
    // animation that plays, at its point in the pass (offset in parts of the piece's size, y up; turned
    // by degrees; scaled about its centre). Every motion is at rest where a pass starts and ends, so a
    // piece whose single play ran out, or that plays nothing, stands still.
    struct Pose {
        Vector2 offset;
        float degrees = 0;
        float scale = 1;
    };
    Pose pose() const;

    void Start() override;
    void Update() override;

private:
    void end(TrackEntry& entry, float at);

    std::map<int, TrackEntry> tracks_;
    std::vector<Record> history_;
    std::vector<int> order_;  // tracks by when they were last set
};

}  // namespace engine
