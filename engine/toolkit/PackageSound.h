#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/toolkit/ReleaseMethod.h"

namespace engine {

// The clip of a package sound as the toolkit holds it.
class PackageSound {
public:
    explicit PackageSound(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    bool loaded() const { return clip_ != nullptr; }

    void Reload(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    void Unload() { clip_.reset(); }

    ReleaseMethod releaseMethod = ReleaseMethod::Drop;

private:
    std::shared_ptr<const AudioClip> clip_;
};

}  // namespace engine
