/*
 * Turns an emoji and its optional badge into a texture of the size asked for, through two caches:
 * unscaled pixels in bases_ and finished textures in sized_. texture() goes to base() first, which
 * on a miss renders, crops, adds the badge and greys; it then resamples those pixels and uploads
 * them. The two share key_: base() fills it and texture() appends the size, so that order has to
 * stay. Pixels are premultiplied from the crop through the scaling and turn back to straight alpha
 * at the upload. endFrame() advances the frame count by which both caches age.
 */
#include "engine/window/PictureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Where a filter of this reach gathers one output pixel from: the first source pixel and the weights.
struct Tap {
    // May be negative, or the weights may run past the last pixel, near the picture's edges;
    // Resample() clamps each index when it reads.
    int first = 0;
    std::vector<float> weights;
};

// One Tap for each of the to output pixels, its weights summing to 1. With from 4 and to 2, scale
// and reach are 2 and the first centre is 0.5, so it reads pixels -1 to 2 with weights 0.125,
// 0.375, 0.375 and 0.125.
std::vector<Tap> taps(int from, int to) {
    std::vector<Tap> out(static_cast<std::size_t>(to));
    const float scale = static_cast<float>(from) / static_cast<float>(to);
    // At least one source pixel, so that enlarging blends the two nearest pixels; when shrinking,
    // the tent widens with the step and no source pixel is skipped.
    const float reach = std::max(1.0f, scale);
    for (int i = 0; i < to; ++i) {
        const float centre = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
        // Both ends lie strictly inside the tent: a pixel exactly at the reach would weigh
        // nothing.
        const int lo = static_cast<int>(std::floor(centre - reach)) + 1;
        const int hi = static_cast<int>(std::ceil(centre + reach)) - 1;
        Tap& tap = out[static_cast<std::size_t>(i)];
        tap.first = lo;
        float sum = 0;
        for (int j = lo; j <= hi; ++j) {
            float w = std::max(0.0f, 1.0f - std::fabs(static_cast<float>(j) - centre) / reach);
            tap.weights.push_back(w);
            sum += w;
        }
        if (sum > 0)
            for (float& w : tap.weights) w /= sum;
    }
    return out;
}

// The clamp comes before the narrowing, so a sum slightly above 255 stays 255 rather than wrapping
// to a dark value.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

// The picture's own pixels from a rendered glyph: premultiplied, cut to the box its opaque part covers.
PictureCache::Pixels cropped(SDL_Surface* glyph) {
    PictureCache::Pixels out;
    // The conversion gives a copy with alpha in the top byte, which the shifts below count on. The
    // copy is freed here; the glyph stays the caller's to free.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return out;
    SDL_LockSurface(s);
    auto pixel = [&](int x, int y) {
        return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
    };
    // The box starts inside out, so a glyph with no pixel above the threshold leaves x1 below x0
    // and the result stays empty.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if ((pixel(x, y) >> 24) > 8) {  // faint antialiasing around the edge does not count
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 >= x0 && y1 >= y0) {
        out.width = x1 - x0 + 1;
        out.height = y1 - y0 + 1;
        out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
        std::uint8_t* d = out.rgba.data();
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                Uint32 p = pixel(x, y);
                // Colour is weighted by alpha so that later averaging does not pull in the colour
                // of transparent pixels: red 200 at alpha 128 is stored as 100.
                const float a = static_cast<float>(p >> 24) / 255.0f;
                *d++ = toByte(static_cast<float>((p >> 16) & 0xFF) * a);
                *d++ = toByte(static_cast<float>((p >> 8) & 0xFF) * a);
                *d++ = toByte(static_cast<float>(p & 0xFF) * a);
                *d++ = static_cast<std::uint8_t>(p >> 24);
            }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

// The badge over the picture's lower-right corner, a little over half its size.
void putBadge(PictureCache::Pixels& picture, const PictureCache::Pixels& badge) {
    // Both pictures must be non-empty, or the next line divides by zero; base() checks this. A 100
    // by 50 badge on a 200 by 180 picture gets side 110 and k 1.1, so it is drawn 110 by 55 at
    // (90, 125).
    const float side = 0.55f * static_cast<float>(std::max(picture.width, picture.height));
    const float k = side / static_cast<float>(std::max(badge.width, badge.height));
    const int bw = std::max(1, static_cast<int>(std::lround(static_cast<float>(badge.width) * k)));
    const int bh = std::max(1, static_cast<int>(std::lround(static_cast<float>(badge.height) * k)));
    PictureCache::Pixels small = PictureCache::Resample(badge, bw, bh);
    // On a narrow picture the badge can be wider than the picture; it then starts at 0 and the
    // loop bounds cut off the rest.
    const int ox = std::max(0, picture.width - bw), oy = std::max(0, picture.height - bh);
    for (int y = 0; y < bh && oy + y < picture.height; ++y)
        for (int x = 0; x < bw && ox + x < picture.width; ++x) {
            const std::uint8_t* s = &small.rgba[static_cast<std::size_t>((y * bw + x) * 4)];
            std::uint8_t* d =
                &picture.rgba[static_cast<std::size_t>(((oy + y) * picture.width + ox + x) * 4)];
            const float keep = 1.0f - static_cast<float>(s[3]) / 255.0f;  // premultiplied "over"
            for (int c = 0; c < 4; ++c)
                d[c] = toByte(static_cast<float>(s[c]) + static_cast<float>(d[c]) * keep);
        }
}

// The weights sum to 1, so the grey of a premultiplied pixel cannot exceed its alpha and the pixel
// stays valid.
void toGrey(PictureCache::Pixels& p) {
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        const std::uint8_t y =
            toByte(0.2126f * p.rgba[i] + 0.7152f * p.rgba[i + 1] + 0.0722f * p.rgba[i + 2]);
        p.rgba[i] = p.rgba[i + 1] = p.rgba[i + 2] = y;
    }
}
}  // namespace

PictureCache::Pixels PictureCache::Resample(const Pixels& source, int width, int height) {
    Pixels out;
    if (source.empty() || width <= 0 || height <= 0) return out;
    // The weights depend on one axis alone, so they are worked out once here and serve each row
    // and each column.
    const auto across = taps(source.width, width);
    const auto down = taps(source.height, height);
    // across first, into floats; then down
    std::vector<float> rows(static_cast<std::size_t>(source.height) * static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < source.height; ++y) {
        const std::uint8_t* row = &source.rgba[static_cast<std::size_t>(y) * source.width * 4];
        float* o = &rows[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, o += 4) {
            const Tap& t = across[static_cast<std::size_t>(x)];
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                // Positions outside the picture read its edge pixel again, so borders do not fade
                // towards transparent.
                const int sx = std::clamp(t.first + static_cast<int>(k), 0, source.width - 1);
                const std::uint8_t* p = row + sx * 4;
                for (int c = 0; c < 4; ++c) o[c] += t.weights[k] * static_cast<float>(p[c]);
            }
        }
    }
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        const Tap& t = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const int sy = std::clamp(t.first + static_cast<int>(k), 0, source.height - 1);
                const float* p = &rows[(static_cast<std::size_t>(sy) * width + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += t.weights[k] * p[c];
            }
            std::uint8_t* d = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // Alpha is written first because the colours on the next line are capped by it.
            d[3] = toByte(acc[3]);
            for (int c = 0; c < 3; ++c) d[c] = std::min(d[3], toByte(acc[c]));  // premultiplied stays valid
        }
    }
    return out;
}

// The cache owns its textures, so it must be destroyed while the renderer they belong to still
// exists.
PictureCache::~PictureCache() {
    for (auto& [key, e] : sized_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

// Empty pixels stand for any failure. base() stores them too, so an emoji without a picture is
// warned about once for as long as its entry stays in use, not on each draw.
PictureCache::Pixels PictureCache::render(const std::string& emoji) {
    TTF_Font* font = fonts_.emoji();
    if (!font || emoji.empty()) return {};
    if (!fonts_.hasEmoji(emoji)) {
        Log::Warning("window: the emoji face has no picture for \"" + emoji +
                     "\"; its sprite shows as a swatch");
        return {};
    }
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, emoji.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyph) return {};
    Pixels out = cropped(glyph);
    SDL_FreeSurface(glyph);
    return out;
}

// The separator keeps the two texts apart, so "A" with "BC" and "AB" with "C" get different keys.
// The reference stays good while other entries are added, but not past an endFrame() that drops
// this one.
PictureCache::Base& PictureCache::base(const SpritePicture& picture, bool grey) {
    key_.assign(picture.emoji).append("\x1f").append(picture.badge).append(grey ? "\x1fg" : "");
    auto it = bases_.find(key_);
    if (it == bases_.end()) {
        Base b;
        b.pixels = render(picture.emoji);
        // A badge is tried only on a picture that rendered, and one that fails leaves the picture
        // plain. Greying comes after, so it covers the badge as well.
        if (!b.pixels.empty() && !picture.badge.empty()) {
            Pixels badge = render(picture.badge);
            if (!badge.empty()) putBadge(b.pixels, badge);
        }
        if (grey) toGrey(b.pixels);
        it = bases_.emplace(key_, std::move(b)).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

// Goes through base(), so asking for the proportions also renders the picture and counts as a use.
// Pixels of 120 by 100 give 1.2.
float PictureCache::aspect(const SpritePicture& picture, bool grey) {
    const Pixels& p = base(picture, grey).pixels;
    return p.empty() ? 0.0f : static_cast<float>(p.width) / static_cast<float>(p.height);
}

SDL_Texture* PictureCache::texture(const SpritePicture& picture, bool grey, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    Base& b = base(picture, grey);
    if (b.pixels.empty()) return nullptr;
    // Extends the key that base() has just left in key_; nothing in between may touch it.
    key_.append("\x1f").append(std::to_string(width)).append("x").append(std::to_string(height));
    if (auto it = sized_.find(key_); it != sized_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // Scaled from the unscaled pixels each time, never from another size, so blur does not build
    // up.
    const Pixels scaled = Resample(b.pixels, width, height);
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_LockSurface(s);
        for (int y = 0; y < height; ++y) {
            // Rows are found by pitch, since a surface's row may be longer than its pixels.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = &scaled.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                // Colour 100 at alpha 128 becomes 199 again. At alpha 0 the factor is 0, which
                // avoids the division.
                const float un =
                    p[3] > 0 ? 255.0f / static_cast<float>(p[3]) : 0.0f;  // back to straight alpha
                row[x] = (Uint32(p[3]) << 24) | (Uint32(toByte(p[0] * un)) << 16) |
                         (Uint32(toByte(p[1] * un)) << 8) | Uint32(toByte(p[2] * un));
            }
        }
        SDL_UnlockSurface(s);
        texture = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // A failure is not stored, so the next call tries again.
    if (!texture) return nullptr;
    // The cache keeps the texture; callers draw with it but must not destroy it.
    sized_[key_] = {texture, frame_};
    return texture;
}

// The count goes up first, so whatever the frame just drawn used has lastUsed equal to frame_ - 1.
// Above kMaxTextures everything older than that goes at once; otherwise a texture goes when more
// than kKeepFrames have passed. Textures of the last frame stay even if they alone exceed the
// limit.
void PictureCache::endFrame() {
    ++frame_;
    const bool full = sized_.size() > kMaxTextures;
    for (auto it = sized_.begin(); it != sized_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames || (full && it->second.lastUsed < frame_ - 1)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = sized_.erase(it);
        } else {
            ++it;
        }
    }
    // Bases go by age alone. texture() touches the base on each call, so a base is never older
    // than the textures made from it.
    for (auto it = bases_.begin(); it != bases_.end();)
        it = frame_ - it->second.lastUsed > kKeepFrames ? bases_.erase(it) : std::next(it);
}

}  // namespace engine
