#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/core/Math.h"
#include "engine/window/FontLibrary.h"
#include "engine/window/PictureCache.h"
#include "engine/window/PictureTable.h"
#include "engine/window/TextCache.h"
#include "engine/window/Viewport.h"

namespace engine {

class GLoader3D;
class GObject;
class Image;
class Text;

// Draws one frame of the running App into an SDL renderer: every graphic the canvas shows, in its
// draw order (layers by sort order, then hierarchy order), from its rect as it stands now, so tweens
// show as they move; then the toolkit's root above it. Images are filled shapes in their colour, cut to
// their fill amount; a sprite is its picture from the content's picture table, fitted to its rect and
// tinted by its colour (a sprite the table has no picture for is a labelled swatch of its own colour);
// texts are written in a Debian font; pressed and disabled controls are tinted; masks clip; canvas
// groups fade what lies below them. A device dialog, when one shows, is drawn last, above both.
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
    // Off: every sprite is a swatch, as before the pictures (to compare their cost).
    void setPictures(bool on) { picturesOn_ = on; }
    std::size_t pictureTextures() const { return pictures_.textures(); }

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
    // Words to write in a box of window pixels.
    struct Words {
        std::string text;
        std::string layoutText;  // placed as this would be, when it is more than text (a typing effect's)
        float pixels = 14;  // the font size in window pixels
        Color color;
        float alpha = 1;
        SDL_FRect box{};
        TextCache::Align align = TextCache::Align::Left;
        int vertical = 0;   // 0 top, 1 middle, 2 bottom
        bool wrap = true;   // at the box's width
        bool fit = false;   // inside the box, smaller where it would not fit: on one line in a box one line high
        float degrees = 0;  // turned clockwise on screen about the box's centre
        bool caret = false;
    };
    void drawText(const Text& text, float alpha);
    const SpritePicture* pictureOf(std::string_view sprite) const;
    // A sprite's picture fitted into the rect of these window corners (bottom-left, bottom-right,
    // top-right, top-left), keeping its proportions, over its background; with a shape (a fan of window
    // points) only what lies inside it shows. False when the picture cannot be drawn: draw the swatch.
    bool drawPicture(const SpritePicture& picture, const std::vector<Vector2>& corners, Color tint,
                     float alpha, bool grey, const std::vector<Vector2>* shape);
    void write(const Words& words);
    void labelSwatch(const std::string& name, const std::vector<Vector2>& shape,
                     const std::vector<Vector2>& corners, Color color, float alpha, bool container);
    void drawLabel(const std::string& label, Vector2 windowPoint, bool centred, float pixels, float maxWidth,
                   Color background, float alpha);
    void fillFan(const std::vector<Vector2>& windowPoints, Color color, float alpha);
    void outline(const std::vector<Vector2>& windowPoints, Color color, float alpha, float width);
    void textBars(const SDL_FRect& area, Color color, float alpha, float lineHeight);
    void setClip(const Clip& clip);

    void drawToolkit();
    void drawSystemDialog();
    void drawObject(const GObject& object, float parentAlpha);
    // A package image or a loader's picture in the rect of these window corners.
    void toolkitSprite(const std::string& name, const std::vector<Vector2>& corners, Color color,
                       float alpha);
    void drawWrapped(const GLoader3D& loader, float alpha);
    Vector2 stageToWindow(Vector2 stage) const;
    // A rect of the object's space as window corners: bottom-left, bottom-right, top-right, top-left.
    std::vector<Vector2> cornersOf(const GObject& object, Rect local) const;

    Vector2 toWindow(const Transform& t, Vector2 local) const;
    Color tinted(const class Graphic& g, Color c, float& alpha) const;

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    TextCache texts_;
    PictureCache pictures_;
    std::shared_ptr<PictureTable> table_;  // the running App's, taken at each frame
    bool picturesOn_ = true;
    Viewport view_;
    Clip clip_;
    long frame_ = 0;
};

}  // namespace engine
