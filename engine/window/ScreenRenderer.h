#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/core/Math.h"
#include "engine/window/FontLibrary.h"
#include "engine/window/TextCache.h"
#include "engine/window/Viewport.h"

namespace engine {

class Image;
class Text;

// Draws one frame of the running App into an SDL renderer: every graphic the canvas shows, in its
// draw order (layers by sort order, then hierarchy order), from its rect as it stands now, so tweens
// show as they move; then the toolkit's root above it. Images are filled shapes in their colour, cut to
// their fill amount; a sprite is a labelled swatch of its own colour; texts are written in a Debian
// font; pressed and disabled controls are tinted; masks clip; canvas groups fade what lies below them.
class ScreenRenderer {
public:
    static constexpr SDL_Color kBackdrop{30, 33, 41, 255};  // where nothing is drawn
    static constexpr SDL_Color kBars{0, 0, 0, 255};         // outside the design canvas

    // The fonts outlive the renderer (a window that changes size makes a new renderer, not new fonts).
    ScreenRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ScreenRenderer(const ScreenRenderer&) = delete;
    ScreenRenderer& operator=(const ScreenRenderer&) = delete;

    void draw(const Viewport& viewport);

    FontLibrary& fonts() { return fonts_; }

    // The picture of a filled image: its draw rect (local space) cut to the fill, as a polygon whose
    // first point sees every other (a fan from it covers the shape). Empty when nothing shows.
    static std::vector<Vector2> FillShape(const Image& image);

private:
    struct Clip {
        bool on = false;
        SDL_Rect rect{};
    };
    void drawItem(const Canvas::DrawItem& item);
    void drawImage(const Image& image, float alpha);
    void drawText(const Text& text, float alpha);
    void drawCaret(const Text& text, float alpha);
    void drawLabel(const std::string& label, Vector2 designPoint, bool centred, float designSize,
                   float maxWidth, Color background, float alpha);
    void fillFan(const std::vector<Vector2>& windowPoints, Color color, float alpha);
    void outline(const std::vector<Vector2>& windowPoints, Color color, float alpha, float width);
    void textBars(const SDL_FRect& area, Color color, float alpha, float lineHeight);
    void setClip(const Clip& clip);

    Vector2 toWindow(const Transform& t, Vector2 local) const;
    Color tinted(const class Graphic& g, Color c, float& alpha) const;

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    TextCache texts_;
    Viewport view_;
    Clip clip_;
    long frame_ = 0;
};

}  // namespace engine
