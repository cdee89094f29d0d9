#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/window/FontLibrary.h"
#include "engine/window/PictureTable.h"

namespace engine {

// Pictures as textures, kept between frames. The emoji face's glyphs are bitmaps of one size, so a
// picture is rendered once at that size, cropped to what it covers, composed with its badge, and
// scaled (filtered, not sampled) to each size it is drawn at; a screen that does not change scales
// nothing. A picture not drawn for a few seconds is let go.
class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Width over height of the drawn picture; 0 when it cannot be drawn (no emoji face, or an emoji the
    // face has no picture for).
    float aspect(const SpritePicture& picture, bool grey);
    // The picture at width by height pixels (in greys for a grey material); null when it cannot be drawn.
    SDL_Texture* texture(const SpritePicture& picture, bool grey, int width, int height);
    // Ends a frame: drops what was not used lately.
    void endFrame();
    std::size_t textures() const { return sized_.size(); }

    // Premultiplied RGBA, row by row.
    struct Pixels {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
        bool empty() const { return width <= 0 || height <= 0; }
    };
    // Scaled with a tent filter as wide as the step, so a picture made smaller keeps its fine lines.
    static Pixels Resample(const Pixels& source, int width, int height);

private:
    static constexpr long kKeepFrames = 300;
    static constexpr std::size_t kMaxTextures = 2000;

    struct Base {
        Pixels pixels;  // empty: the picture cannot be drawn
        long lastUsed = 0;
    };
    struct Sized {
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
    };
    Base& base(const SpritePicture& picture, bool grey);
    Pixels render(const std::string& emoji);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<std::string, Base> bases_;
    std::unordered_map<std::string, Sized> sized_;
    std::string key_;  // reused, so a look-up does not allocate
    long frame_ = 0;
};

}  // namespace engine
