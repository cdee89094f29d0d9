/*
 * Keeps a registry of natural sprite sizes by name and fits pictures to them. SetNativeSize,
 * preferredSize and drawRect look the size up on each call, so a size registered later takes
 * effect without touching the image. An unknown sprite has no natural size: the rect then stays as
 * it is and the layout is asked for nothing.
 */
#include "engine/canvas/Image.h"

#include <cmath>
#include <map>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
struct SpriteSizes {
    std::map<std::string, Vector2, std::less<>> sizes;
};
SpriteSizes& sizes() {
    return App::statics<SpriteSizes>();
}
}  // namespace

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

void Image::SetSpriteSize(std::string_view sprite, Vector2 size) {
    if (sprite.empty()) return;
    // Written as a negation so that a NaN, which fails every comparison, is refused too. Zero
    // passes, and drawRect then ignores the proportions.
    if (!(size.x >= 0 && size.y >= 0)) {
        Log::Warning("Image: the size of sprite " + std::string(sprite) + " must not be negative; ignored");
        return;
    }
    sizes().sizes[std::string(sprite)] = size;
}

std::optional<Vector2> Image::SpriteSize(std::string_view sprite) {
    auto& m = sizes().sizes;
    if (auto it = m.find(sprite); it != m.end()) return it->second;
    return std::nullopt;
}

void Image::SetNativeSize() {
    auto size = SpriteSize(sprite);
    if (!size) return;
    auto& t = transform();
    t.anchorMax = t.anchorMin;  // a natural size does not stretch
    t.sizeDelta = *size;
}

Vector2 Image::preferredSize() const {
    auto size = SpriteSize(sprite);
    return size ? *size : Vector2{0, 0};
}

Rect Image::drawRect() const {
    Rect r = transform().rect();
    auto size = SpriteSize(sprite);
    if (!preserveAspect || !size || size->x <= 0 || size->y <= 0 || r.width <= 0 || r.height <= 0) return r;
    // A 200 by 100 sprite in a 100 by 100 rect has ratio 2 against 1, so the width stays, the
    // height becomes 50 and y moves by 25. A narrower sprite keeps the height instead.
    float spriteRatio = size->x / size->y;
    float rectRatio = r.width / r.height;
    Rect out = r;
    if (spriteRatio > rectRatio) {
        out.height = r.width / spriteRatio;
        out.y = r.y + (r.height - out.height) / 2;
    } else {
        out.width = r.height * spriteRatio;
        out.x = r.x + (r.width - out.width) / 2;
    }
    return out;
}

}  // namespace engine
