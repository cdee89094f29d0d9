#pragma once
#include <string>

namespace engine {

// A picture loaded from the catalog. The game ships no art, so a texture is its name and its size in
// pixels (0 when the file does not say).
class Texture {
public:
    Texture(std::string name, int width, int height)
        : name_(std::move(name)), width_(width), height_(height) {}

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::string name_;
    int width_;
    int height_;
};

}  // namespace engine
