#pragma once
#include <memory>

#include "engine/assets/Texture.h"
#include "engine/toolkit/ReleaseMethod.h"

namespace engine {

// The texture of a package atlas as the toolkit holds it: the loaded texture, an optional alpha texture,
// and the factors from the atlas's size in the package to the texture's own.
class PackageTexture {
public:
    PackageTexture(std::shared_ptr<const Texture> texture, std::shared_ptr<const Texture> alphaTexture,
                   float scaleX, float scaleY)
        : texture_(std::move(texture)), alpha_(std::move(alphaTexture)), scaleX_(scaleX), scaleY_(scaleY) {}

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    const std::shared_ptr<const Texture>& alphaTexture() const { return alpha_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    bool loaded() const { return texture_ != nullptr; }

    // Takes a new texture for the same atlas; the scale factors stay.
    void Reload(std::shared_ptr<const Texture> texture, std::shared_ptr<const Texture> alphaTexture) {
        texture_ = std::move(texture);
        alpha_ = std::move(alphaTexture);
    }
    // Lets go of the textures; the wrapper stays for the next load.
    void Unload() {
        texture_.reset();
        alpha_.reset();
    }

    ReleaseMethod releaseMethod = ReleaseMethod::Drop;

private:
    std::shared_ptr<const Texture> texture_;
    std::shared_ptr<const Texture> alpha_;
    float scaleX_;
    float scaleY_;
};

}  // namespace engine
