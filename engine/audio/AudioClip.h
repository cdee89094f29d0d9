#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound as the game refers to it: a name and, when known, its length. We ship no sound files, so a
// clip is only what the sound device needs to say what it played.
class AudioClip {
public:
    explicit AudioClip(std::string name, float length = 0) : name_(std::move(name)), length_(length) {}

    const std::string& name() const { return name_; }
    // Seconds; 0 when unknown (a clip of unknown length plays until stopped).
    float length() const { return length_; }

    // Every clip of the resource folder (content/Resources/<folder>/), in the folder's order. The folder
    // lists its clips in "clips.json": an array whose entries are names or {"name": ..., "length": ...}.
    // A missing list gives no clips; a malformed one gives none and an error naming the file.
    static std::vector<std::shared_ptr<const AudioClip>> LoadAll(std::string_view folder);

private:
    std::string name_;
    float length_;
};

}  // namespace engine
