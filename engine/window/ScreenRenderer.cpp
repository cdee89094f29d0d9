/*
 * Draws one frame with SDL: the canvas items in their draw order, then the toolkit's object tree,
 * then the device's dialog on top. Sprites of both kinds look for a picture in the table and
 * otherwise become a coloured, labelled swatch, while the text inside them is laid out by write().
 * Shapes are turned into window pixels before the filling helpers get them. draw() sets view_,
 * table_, frame_ and clip_ for the others, so they belong inside a draw() call. The caches end
 * their frame last, once nothing will use their textures again.
 */
#include "engine/window/ScreenRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/IPointerClickHandler.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Selectable.h"
#include "engine/canvas/Text.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemDialog.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/toolkit/GButton.h"
#include "engine/toolkit/GGraph.h"
#include "engine/toolkit/GImage.h"
#include "engine/toolkit/GList.h"
#include "engine/toolkit/GLoader.h"
#include "engine/toolkit/GLoader3D.h"
#include "engine/toolkit/GProgressBar.h"
#include "engine/toolkit/GRichTextField.h"
#include "engine/toolkit/GRoot.h"
#include "engine/toolkit/GTextField.h"
#include "engine/toolkit/GTextInput.h"
#include "engine/toolkit/PackageItem.h"
#include "engine/window/SpritePlaceholder.h"

namespace engine {

namespace {
// The clamp keeps a tint above 1 from wrapping: 1.2 gives 255, and 0.5 gives 128.
Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255));
}

// Darkens the colour and leaves alpha alone, so a darker edge or a pressed control is no more
// see-through.
Color scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
float luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Tiny components of a direction are noise from the trigonometry: a ray along an edge must stay on it.
float snap(float v) {
    // The cosine of 90 degrees comes out near -4e-8 as a float. From a point on the left edge that
    // would count as heading left, with no distance to go, and the ray would end where it began.
    return std::fabs(v) < 1e-5f ? 0.0f : v;
}

// Where a ray from c (inside the rect or on its edge) at this angle leaves the rect.
Vector2 exitPoint(Rect r, Vector2 c, float degrees) {
    // The nearest of the sides the ray heads for ends it. In a rect of 100 by 50, from the centre
    // at 45 degrees, the top is reached first, after about 35.4, at (75, 50).
    float dx = snap(std::cos(degrees * Mathf::Deg2Rad)), dy = snap(std::sin(degrees * Mathf::Deg2Rad));
    float t = 1e30f;
    if (dx > 0) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < 0) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 0) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < 0) t = std::min(t, (r.yMin() - c.y) / dy);
    t = std::max(t, 0.0f);
    // The clamp takes away the rounding error, so the point lies on the rect and not slightly
    // outside.
    return {Mathf::Clamp(c.x + dx * t, r.xMin(), r.xMax()), Mathf::Clamp(c.y + dy * t, r.yMin(), r.yMax())};
}

float wrap360(float a) {
    // fmod keeps the sign of its input, so -90 needs the extra turn to become 270.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360 : a;
}

// The part of r swept from centre c, starting at angle start (degrees, counter-clockwise from +x) over
// sweep degrees (negative: clockwise), as a fan from c.
std::vector<Vector2> sweep(Rect r, Vector2 c, float start, float sweepDegrees) {
    // The rays at the start and the end alone would cut off the rect's corners, so each corner
    // passed on the way gets its own ray. In a square of side 100, from the centre at 270 over
    // -90, the fan is (50, 50), (50, 0), (0, 0), (0, 50).
    std::vector<float> angles{start};
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    std::vector<std::pair<float, float>> inside;  // (how far into the sweep, angle)
    float span = std::fabs(sweepDegrees);
    for (auto& k : corners) {
        Vector2 d = k - c;
        // It has no direction from itself, so it can give no angle.
        if (d.magnitude() < 1e-4f) continue;  // the centre itself is a corner
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        float into = sweepDegrees < 0 ? wrap360(start - a) : wrap360(a - start);
        // A corner at either end of the sweep is left out, as the start and end rays already reach
        // it.
        if (into > 1e-3f && into < span - 1e-3f) inside.push_back({into, a});
    }
    // Ordered by how far into the sweep they lie, not by angle: atan2 jumps from 180 to -180,
    // which would put corners out of turn.
    std::sort(inside.begin(), inside.end());
    for (auto& [into, a] : inside) angles.push_back(a);
    angles.push_back(start + sweepDegrees);
    std::vector<Vector2> out{c};
    for (float a : angles) out.push_back(exitPoint(r, c, a));
    return out;
}

// The order, bottom-left, bottom-right, top-right, top-left, is relied on: drawPicture() takes its
// origin and sides from corners 0, 1 and 3.
std::vector<Vector2> quad(Rect r) {
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
}

TextCache::Align horizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return TextCache::Align::Left;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TextCache::Align::Right;
        default:
            return TextCache::Align::Center;
    }
}
// 0 top, 1 middle, 2 bottom
int verticalOf(TextAnchor a) {
    // Needs the anchors numbered in rows of three from the top: 0 to 2 give 0, 3 to 5 give 1, 6 to
    // 8 give 2.
    return static_cast<int>(a) / 3;
}

// A toolkit rich text without its markup ("[color=#ff0000]", "[/b]", "[size=30]"...).
std::string withoutMarkup(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[') {
            auto close = text.find(']', i);
            std::string_view tag = close == std::string::npos
                                       ? std::string_view{}
                                       : std::string_view(text).substr(i + 1, close - i - 1);
            // A closing tag is judged by the name after its slash, so both halves of a pair go.
            if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
            std::size_t n = 0;
            while (n < tag.size() && std::isalpha(static_cast<unsigned char>(tag[n]))) ++n;
            // Only a name of letters that fills the brackets or is followed by "=" counts as
            // markup. "[b]x[/b]" becomes "x", while "[3]" stays, and so does a bracket that is
            // never closed.
            if (n > 0 && (n == tag.size() || tag[n] == '=')) {
                // The loop's own step then moves past the closing bracket.
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The picture's own name for its label: the package item's name, else the url's last part.
std::string pictureName(const std::shared_ptr<PackageItem>& item, const std::string& url) {
    if (item && !item->name.empty()) return item->name;
    if (item && !item->id.empty()) return item->id;
    auto slash = url.find_last_of('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// The focused input field that shows its text in this one (on the text's object or the one above).
const InputField* focusedFieldShowing(const Text& text) {
    // The first field that writes into this text decides: if it is disabled or not focused the
    // answer is null, and no further field is asked.
    for (const GameObject* g : {text.gameObject(), text.gameObject()->parent()}) {
        if (!g) continue;
        for (auto* f : g->GetComponents<InputField>())
            if (f->textComponent.get() == &text) return f->enabled() && f->isFocused() ? f : nullptr;
    }
    return nullptr;
}
}  // namespace

ScreenRenderer::ScreenRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), texts_(renderer), pictures_(renderer, fonts) {
    // Fills without a texture use this mode; without it, the alpha of shades and bars would not
    // blend with what lies beneath.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void ScreenRenderer::draw(const Viewport& viewport) {
    view_ = viewport;
    ++frame_;
    // With pictures off the table is null, so pictureOf() finds nothing and each sprite falls back
    // to its swatch.
    table_ = picturesOn_ ? PictureTable::Shipped() : nullptr;
    // SDL's clip and clip_ are reset together. setClip() skips a change that clip_ says is already
    // made, so the two must not differ.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = {};
    // The whole window gets the bars' colour first; the canvas area is then filled over it,
    // leaving the bars around it.
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(renderer_);
    SDL_FRect canvas{view_.left(), view_.top(), view_.width(), view_.height()};
    SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
    SDL_RenderFillRectF(renderer_, &canvas);

    for (const auto& item : Canvas::DrawOrder()) drawItem(item);
    // The last item's clip would otherwise still cut whatever is drawn next.
    setClip({});
    drawToolkit();
    setClip({});
    drawSystemDialog();
    // Ending the frame may destroy textures, so it waits until everything has been drawn.
    texts_.endFrame();
    pictures_.endFrame();
}

// The device's dialog, above everything: the game shaded behind it, its panel, words and choices.
void ScreenRenderer::drawSystemDialog() {
    const SystemDialog::Request* dialog = SystemDialog::Current();
    if (!dialog) return;
    auto box = [&](Rect r) {
        // Canvas y goes up and window y goes down, so the window's top-left corner comes from xMin
        // and yMax.
        Vector2 a = view_.designToWindow({r.xMin(), r.yMax()}), b = view_.designToWindow({r.xMax(), r.yMin()});
        return SDL_FRect{a.x, a.y, b.x - a.x, b.y - a.y};
    };
    auto fill = [&](Rect r, Color c) {
        const SDL_FRect f = box(r);
        // fillFan() ignores the colour's own alpha, so it is handed over separately.
        fillFan({{f.x, f.y}, {f.x + f.w, f.y}, {f.x + f.w, f.y + f.h}, {f.x, f.y + f.h}}, c, c.a);
    };
    fill({0, 0, Canvas::kDesignWidth, Canvas::kDesignHeight}, SystemDialog::kShade);
    const auto layout = SystemDialog::LayoutOf(*dialog);
    fill(layout.panel, SystemDialog::kPanel);
    auto words = [&](const std::string& text, Rect r, int size, Color c) {
        Words w;
        w.text = text;
        // Sizes are in design pixels; the view's scale turns them into window pixels.
        w.pixels = static_cast<float>(size) * view_.scale();
        w.color = c;
        w.box = box(r);
        w.align = TextCache::Align::Center;
        w.vertical = 1;
        write(w);
    };
    words(SystemDialog::TitleText(*dialog), layout.title, SystemDialog::kTitleSize, SystemDialog::kInk);
    words(SystemDialog::MessageText(*dialog), layout.message, SystemDialog::kMessageSize, SystemDialog::kInk);
    // Stops at the shorter of the two lists, so a choice without a place, or a place without a
    // choice, is not read.
    for (std::size_t i = 0; i < layout.choices.size() && i < dialog->choices.size(); ++i) {
        fill(layout.choices[i], SystemDialog::kChoice);
        words(SystemDialog::Translate(dialog->choices[i].caption), layout.choices[i], SystemDialog::kChoiceSize,
              SystemDialog::kChoiceText);
    }
}

void ScreenRenderer::setClip(const Clip& clip) {
    // The rectangle matters only while clipping is on, so two clips that are off count as equal.
    // Code that changes SDL's clip elsewhere must update clip_ as well, or a needed change is
    // skipped here.
    if (clip.on == clip_.on && (!clip.on || SDL_RectEquals(&clip.rect, &clip_.rect))) return;
    clip_ = clip;
    SDL_RenderSetClipRect(renderer_, clip.on ? &clip.rect : nullptr);
}

Vector2 ScreenRenderer::toWindow(const Transform& t, Vector2 local) const {
    Vector3 world = t.TransformPoint(Vector3(local.x, local.y, 0));
    return view_.designToWindow(world.xy());
}

void ScreenRenderer::drawItem(const Canvas::DrawItem& item) {
    // An alpha of 0.002 is about half a step of a byte, too faint to see.
    if (!item.visible || item.alpha <= 0.002f || !item.graphic) return;
    Clip clip;
    if (item.clipped) {
        Vector2 a = view_.designToWindow({item.clipRect.xMin(), item.clipRect.yMax()});
        Vector2 b = view_.designToWindow({item.clipRect.xMax(), item.clipRect.yMin()});
        clip.on = true;
        // Rounded outwards so that partly covered edge pixels stay: from 10.4 to 20.2 the clip
        // starts at 10 and is 11 wide.
        clip.rect = {static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                     static_cast<int>(std::ceil(b.x) - std::floor(a.x)),
                     static_cast<int>(std::ceil(b.y) - std::floor(a.y))};
        if (clip.rect.w <= 0 || clip.rect.h <= 0) return;  // clipped away whole
    }
    // Called for items without a clip too, which takes away the one the item before may have set.
    setClip(clip);
    // the item's alpha already holds the colour's alpha and the canvas groups'
    if (auto* image = dynamic_cast<const Image*>(item.graphic))
        drawImage(*image, item.alpha);
    else if (auto* text = dynamic_cast<const Text*>(item.graphic))
        drawText(*text, item.alpha);
    else {
        // Any other graphic is its rect in its colour. tinted() may lower the alpha, so it works
        // on a local copy.
        float alpha = item.alpha;
        Color c = tinted(*item.graphic, item.graphic->color, alpha);
        std::vector<Vector2> pts;
        for (auto p : quad(item.graphic->transform().rect()))
            pts.push_back(toWindow(item.graphic->transform(), p));
        fillFan(pts, c, alpha);
    }
}

// Pressed and disabled controls, as the phone's default colour tints show them.
Color ScreenRenderer::tinted(const Graphic& g, Color c, float& alpha) const {
    // Returns true as soon as a control claims this graphic, even if it is neither pressed nor
    // disabled. That stops the search, so the parent's control cannot darken it a second time. A
    // disabled control turns alpha 0.8 into 0.4 and also darkens the colour; a pressed one only
    // darkens.
    auto check = [&](const GameObject* go) -> bool {
        if (!go) return false;
        for (auto* s : go->GetComponents<Selectable>()) {
            // a button or toggle without a target graphic tints the graphic on its own object
            bool ownButton = dynamic_cast<const IPointerClickHandler*>(s) != nullptr;
            bool target = s->targetGraphic ? s->targetGraphic.get() == &g : ownButton && go == g.gameObject();
            if (!s->enabled() || !target) continue;
            if (!s->IsInteractable()) {
                c = scaled(c, 0.78f);
                alpha *= 0.5f;
            } else if (s->isPointerDown()) {
                c = scaled(c, 0.78f);
            }
            return true;
        }
        return false;
    };
    // The parent is asked only when no control on the graphic's own object claimed it.
    if (!check(g.gameObject())) check(g.gameObject()->parent());
    return c;
}

std::vector<Vector2> ScreenRenderer::FillShape(const Image& image) {
    // The result is in the image's local space and can be drawn as a fan from its first point. It
    // is empty when there is nothing to show, and callers then draw nothing.
    Rect r = image.drawRect();
    if (r.width <= 0 || r.height <= 0) return {};
    if (image.type != Image::Type::Filled) return quad(r);
    float a = image.fillAmount();
    if (a <= 0) return {};
    int origin = image.fillOrigin;
    bool cw = image.fillClockwise;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal: {
            float w = r.width * a;
            // Origin 1 fills from the right, any other from the left. With width 200 and amount
            // 0.25, origin 1 covers the last 50 pixels.
            return quad(origin == 1 ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height});
        }
        case Image::FillMethod::Vertical: {
            float h = r.height * a;
            // Origin 1 hangs from the top, any other stands on the bottom.
            return quad(origin == 1 ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h});
        }
        case Image::FillMethod::Radial90: {
            if (a >= 1) return quad(r);
            // 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; the middle of the quarter it sweeps
            static constexpr float kInward[4] = {45, 315, 225, 135};
            const Vector2 corner[4] = {
                {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
            // An origin out of range is brought to the nearest end, so it cannot read past the
            // tables.
            int o = std::clamp(origin, 0, 3);
            float mid = kInward[o];
            // The quarter reaches 45 degrees to each side of its middle. Clockwise from the
            // bottom-left it starts at 90, up the left edge, and at amount 0.5 ends at 45.
            return cw ? sweep(r, corner[o], mid + 45, -90 * a) : sweep(r, corner[o], mid - 45, 90 * a);
        }
        case Image::FillMethod::Radial180: {
            if (a >= 1) return quad(r);
            // 0 bottom, 1 right, 2 top, 3 left: the edge it turns on, and the way into the rect from it
            static constexpr float kInward[4] = {90, 180, 270, 0};
            Vector2 c = r.center();
            const Vector2 edge[4] = {{c.x, r.yMin()}, {r.xMax(), c.y}, {c.x, r.yMax()}, {r.xMin(), c.y}};
            int o = std::clamp(origin, 0, 3);
            float in = kInward[o];
            // The turn starts along the edge itself. Clockwise from the bottom it starts at 180,
            // pointing left, and at amount 0.5 ends at 90, so the left half shows.
            return cw ? sweep(r, edge[o], in + 90, -180 * a) : sweep(r, edge[o], in - 90, 180 * a);
        }
        case Image::FillMethod::Radial360: {
            if (a >= 1) return quad(r);
            // 0 bottom, 1 right, 2 top, 3 left: the direction of the first cut from the centre
            static constexpr float kStart[4] = {270, 0, 90, 180};
            float start = kStart[std::clamp(origin, 0, 3)];
            // Clockwise from the bottom at amount 0.25 this runs from 270 to 180, the bottom-left
            // quarter.
            return sweep(r, r.center(), start, cw ? -360 * a : 360 * a);
        }
    }
    // Reached only by a fill method outside the cases above; the image is then shown whole.
    return quad(r);
}

void ScreenRenderer::drawImage(const Image& image, float alpha) {
    const Transform& t = image.transform();
    if (const SpritePicture* picture = pictureOf(image.sprite)) {
        // A copy, because the swatch below starts again from alpha: if the picture cannot be
        // drawn, a disabled control must not halve it twice.
        float a = alpha;
        Color tint = tinted(image, image.color, a);
        auto shape = FillShape(image);
        // A fill of zero shows nothing at all; it must not fall through to the swatch.
        if (shape.empty()) return;
        std::vector<Vector2> corners, fan;
        // The corners are those of the whole rect even for a partial fill, so the picture keeps
        // its size and the fan cuts it.
        for (auto p : quad(image.drawRect())) corners.push_back(toWindow(t, p));
        const bool cut = image.type == Image::Type::Filled && image.fillAmount() < 1;
        if (cut)
            for (auto p : shape) fan.push_back(toWindow(t, p));
        if (drawPicture(*picture, corners, tint, a, image.greyscale, cut ? &fan : nullptr)) return;
    }
    Color c = image.color;
    if (!image.sprite.empty()) c = multiply(SpritePlaceholder::ColorFor(image.sprite), c);
    c = tinted(image, c, alpha);
    auto shape = FillShape(image);
    if (shape.empty()) return;
    std::vector<Vector2> pts;
    pts.reserve(shape.size());
    for (auto p : shape) pts.push_back(toWindow(t, p));
    fillFan(pts, c, alpha);
    // An image without a sprite is a plain coloured shape and gets no edge or name.
    if (image.sprite.empty()) return;

    std::vector<Vector2> edge;
    for (auto p : quad(image.drawRect())) edge.push_back(toWindow(t, p));
    // The edge follows a partial fill, while the name is placed and sized by the whole rect, so it
    // does not move as the fill grows.
    labelSwatch(image.sprite, image.type == Image::Type::Filled ? pts : edge, edge, c, alpha,
                image.gameObject()->childCount() > 0);
}

const SpritePicture* ScreenRenderer::pictureOf(std::string_view sprite) const {
    return table_ && !sprite.empty() ? table_->find(sprite) : nullptr;
}

namespace {
// A picture's side in pixels, in steps that grow with it: a picture that a tween scales is scaled
// again only every few pixels, and one at rest is drawn at its own size.
int pictureSide(float pixels) {
    // Sides 98 to 101 all give 100, so a tween passing through them uses one texture. Below 48 the
    // step is 1 and the side is exact.
    int n = std::max(1, static_cast<int>(std::lround(pixels)));
    int step = n < 48 ? 1 : n < 96 ? 2 : n < 192 ? 4 : 8;
    return std::max(1, (n + step / 2) / step * step);
}

// The part of a convex polygon inside the box [u0, u1] x [v0, v1].
std::vector<Vector2> clipToBox(std::vector<Vector2> poly, float u0, float v0, float u1, float v1) {
    // Walks the edges, keeping each corner inside the line and adding a point where an edge
    // crosses it. An empty polygon skips the loop, so later cuts can follow one that removed
    // everything.
    auto cut = [&](auto inside, auto cross) {
        std::vector<Vector2> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
            bool ia = inside(a), ib = inside(b);
            if (ia) out.push_back(a);
            if (ia != ib) out.push_back(cross(a, b));
        }
        poly = std::move(out);
    };
    auto atU = [](float u) {
        // Asked only for an edge with one end on each side of the line, so the divisor cannot be
        // 0. The edge from (0, 0) to (1, 1) meets u 0.25 at (0.25, 0.25).
        return [u](Vector2 a, Vector2 b) { return Vector2{u, a.y + (b.y - a.y) * (u - a.x) / (b.x - a.x)}; };
    };
    auto atV = [](float v) {
        return [v](Vector2 a, Vector2 b) { return Vector2{a.x + (b.x - a.x) * (v - a.y) / (b.y - a.y), v}; };
    };
    // Four cuts, one for each side of the box, each working on what the one before left.
    cut([&](Vector2 p) { return p.x >= u0; }, atU(u0));
    cut([&](Vector2 p) { return p.x <= u1; }, atU(u1));
    cut([&](Vector2 p) { return p.y >= v0; }, atV(v0));
    cut([&](Vector2 p) { return p.y <= v1; }, atV(v1));
    return poly;
}
}  // namespace

bool ScreenRenderer::drawPicture(const SpritePicture& picture, const std::vector<Vector2>& corners,
                                 Color tint, float alpha, bool grey, const std::vector<Vector2>* shape) {
    // False tells the caller to draw a swatch instead; true means the sprite is dealt with, also
    // when there was nothing to see.
    if (corners.size() != 4) return false;
    const float aspect = picture.emoji.empty() ? 0 : pictures_.aspect(picture, grey);
    // Only a background with no emoji may do without proportions. An emoji that cannot be drawn is
    // given up here, before its background is painted, so the swatch takes its place.
    if (aspect <= 0 && !(picture.emoji.empty() && picture.background)) return false;
    // the rect as an origin and two sides, u to the right and v up: a turned or mirrored rect too
    const Vector2 o = corners[0], eu = corners[1] - corners[0], ev = corners[3] - corners[0];
    const float w = eu.magnitude(), h = ev.magnitude();
    if (w < 0.5f || h < 0.5f) return true;  // nothing to see

    if (picture.background) {
        Color bg = *picture.background;
        // Only the background needs greying here; the emoji's own pixels come grey from the cache.
        if (grey) bg.r = bg.g = bg.b = luminance(bg);
        bg = multiply(bg, tint);
        // A partial fill cuts the background along the same shape as the picture.
        fillFan(shape ? *shape : corners, bg, alpha * picture.background->a);
    }
    if (picture.emoji.empty()) return true;
    // the largest box of the picture's proportions, centred
    float fu = 1, fv = 1;
    // In a rect of 200 by 100 with aspect 1, fu becomes 0.5 and u0 0.25: the picture takes the
    // middle 100 by 100.
    if (w / h > aspect)
        fu = h * aspect / w;
    else
        fv = w / aspect / h;
    const float u0 = (1 - fu) / 2, v0 = (1 - fv) / 2;
    int pw, ph;
    // The longer side is stepped and the other follows from it, so the proportions hold: 101 wide
    // at aspect 1.25 becomes 100 by 80.
    if (aspect >= 1) {
        pw = pictureSide(w * fu);
        ph = std::max(1, static_cast<int>(std::lround(static_cast<float>(pw) / aspect)));
    } else {
        ph = pictureSide(h * fv);
        pw = std::max(1, static_cast<int>(std::lround(static_cast<float>(ph) * aspect)));
    }
    SDL_Texture* texture = pictures_.texture(picture, grey, pw, ph);
    if (!texture) return false;

    const Color c = multiply(picture.tint, tint);
    const float a = alpha * picture.tint.a;
    auto at = [&](float u, float v) { return o + eu * u + ev * v; };
    // Window y goes down, so v pointing up is a negative ev.y. A mirrored rect fails the sign
    // checks and takes the path with triangles.
    const bool upright = std::fabs(eu.y) < 0.01f && std::fabs(ev.x) < 0.01f && eu.x > 0 && ev.y < 0;
    if (upright && !shape) {  // the common case: a copy of the texture as it is
        Vector2 centre = at(0.5f, 0.5f);
        // Whole pixels for position and size give a copy at one to one, without blur. The stepped
        // size may differ a little from the box, so it is centred on it.
        SDL_FRect dst{std::round(centre.x - pw / 2.0f), std::round(centre.y - ph / 2.0f),
                      static_cast<float>(pw), static_cast<float>(ph)};
        // These settings stay on the texture, which later draws of the same picture and size
        // share, so they are set before each copy.
        SDL_SetTextureColorMod(texture, byte(c.r), byte(c.g), byte(c.b));
        SDL_SetTextureAlphaMod(texture, byte(a));
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        return true;
    }

    // turned, mirrored or cut by a fill: triangles in the rect's (u, v), cut to the picture's box
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // SDL_RenderGeometry takes colour per vertex, so the tint and alpha travel there.
    const SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(a)};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    // Takes a convex polygon in (u, v) and adds its vertices and a fan of triangles, so all pieces
    // go out in one call. A piece cut down to fewer than three points adds nothing. The texture's
    // v is flipped because its rows run downwards.
    auto emit = [&](const std::vector<Vector2>& poly) {
        if (poly.size() < 3) return;
        // Indices count from this polygon's first vertex, as earlier pieces are already in the
        // list.
        int first = static_cast<int>(v.size());
        for (Vector2 p : poly) {
            Vector2 win = at(p.x, p.y);
            // SDL refuses a coordinate a rounding error puts past the texture's edge
            SDL_FPoint uv{Mathf::Clamp01((p.x - u0) / fu), Mathf::Clamp01(1 - (p.y - v0) / fv)};
            v.push_back({{win.x, win.y}, col, uv});
        }
        for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
            idx.push_back(first);
            idx.push_back(first + i);
            idx.push_back(first + i + 1);
        }
    };
    if (!shape) {
        emit({{u0, v0}, {u0 + fu, v0}, {u0 + fu, v0 + fv}, {u0, v0 + fv}});
    } else {
        // Solves d = eu * u + ev * v for each point of the shape. With eu (100, 0), ev (0, -50)
        // and d (50, -25), det is -5000 and the point is (0.5, 0.5). A det near 0 means the rect
        // has collapsed to a line, where there is no solution and nothing to see.
        const float det = eu.x * ev.y - eu.y * ev.x;
        if (std::fabs(det) < 1e-6f || shape->size() < 3) return true;
        std::vector<Vector2> uv;
        for (Vector2 p : *shape) {
            Vector2 d = p - o;
            uv.push_back({(d.x * ev.y - d.y * ev.x) / det, (eu.x * d.y - eu.y * d.x) / det});
        }
        // the fan's triangles are convex, so each cuts to a convex piece
        for (std::size_t i = 1; i + 1 < uv.size(); ++i)
            emit(clipToBox({uv[0], uv[i], uv[i + 1]}, u0, v0, u0 + fu, v0 + fv));
    }
    // Nothing is left when the fill has not reached the picture: a fill of 0.2 from the left
    // against a picture that starts at u 0.25.
    if (!idx.empty())
        SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
    return true;
}

// A swatch shows its edge and its name. An icon carries the name in the middle; a panel or a button,
// whose children show there, in its bottom-left corner, smaller and fainter. The corners are in window
// pixels: bottom-left, bottom-right, top-right, top-left as the player sees them.
void ScreenRenderer::labelSwatch(const std::string& name, const std::vector<Vector2>& shape,
                                 const std::vector<Vector2>& corners, Color c, float alpha, bool container) {
    outline(shape, scaled(c, 0.62f), alpha, 2);
    if (corners.size() != 4) return;
    // Back in design pixels, so whether a name is shown and how large does not depend on the
    // window's size.
    float w = Vector2::Distance(corners[0], corners[1]) / view_.scale();
    float h = Vector2::Distance(corners[0], corners[3]) / view_.scale();
    if (w < 40 || h < 24) return;
    // A 100 by 100 icon gets size 20; a 200 by 100 panel works out at 12 and is raised to 14.
    float size = container ? Mathf::Clamp(std::min(w, h) * 0.12f, 14.0f, 22.0f)
                           : Mathf::Clamp(std::min(w, h) * 0.2f, 14.0f, 28.0f);
    std::string label = SpritePlaceholder::LabelFor(name, container ? 24 : 14);
    float inset = 8 * view_.scale();
    // Corner 0 is the bottom-left and window y goes down, so taking the inset away from y moves
    // the name up into the swatch.
    Vector2 at = container ? Vector2{corners[0].x + inset, corners[0].y - inset}
                           : (corners[0] + corners[1] + corners[2] + corners[3]) / 4;
    drawLabel(label, at, !container, size * view_.scale(), (w * view_.scale()) - 2 * inset, c,
              alpha * (container ? 0.6f : 0.85f));
}

// A name in px window pixels, shrunk to fit maxWidth: centred on the point, or standing on it to the
// right.
void ScreenRenderer::drawLabel(const std::string& label, Vector2 p, bool centred, float pixels,
                               float maxWidth, Color background, float alpha) {
    int px = static_cast<int>(std::lround(pixels));
    int room = static_cast<int>(maxWidth);
    if (px < 4 || room < 8 || label.empty()) return;
    // Dark ink on a light swatch and white on a dark one, so the name can be read on either.
    Color ink = luminance(background) > 0.55f ? Color{0.12f, 0.12f, 0.14f, 1} : Color{1, 1, 1, 1};
    TTF_Font* font = fonts_.fontFor(label, px);
    // Without a font a bar four times as wide as it is high marks the name's place, no wider than
    // the room.
    if (!font) {
        float bw = std::min(static_cast<float>(room), px * 4.0f);
        SDL_FRect bar{centred ? p.x - bw / 2 : p.x, centred ? p.y - px / 2.0f : p.y - px, bw,
                      static_cast<float>(px)};
        textBars(bar, ink, alpha, static_cast<float>(px));
        return;
    }
    const auto* e = &texts_.get(font, label, 0, TextCache::Align::Center);
    if (e->width > room) {  // too wide for its swatch: a smaller size that fits
        // Width grows about in step with size: 20 pixels at width 150 in a room of 100 becomes 13.
        // Below 7 the name is left out.
        int smaller = px * room / e->width;
        if (smaller < 7) return;
        font = fonts_.fontFor(label, smaller);
        if (!font) return;
        e = &texts_.get(font, label, 0, TextCache::Align::Center);
    }
    if (!e->texture) return;
    float ew = static_cast<float>(e->width), eh = static_cast<float>(e->height);
    // A name that is not centred stands on the point, so its height is taken off y.
    SDL_FRect dst{centred ? p.x - ew / 2 : p.x, centred ? p.y - eh / 2 : p.y - eh, ew, eh};
    // The cache is asked without a colour, so the colour is put on the texture at each draw and
    // must be set anew each time.
    SDL_SetTextureColorMod(e->texture, byte(ink.r), byte(ink.g), byte(ink.b));
    SDL_SetTextureAlphaMod(e->texture, byte(alpha));
    SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
}

namespace {

// Without wrapping only a newline ends a line; spaces and the carriage return count only when a
// width is set.
bool breaksLine(char32_t c, bool wrapping) {
    return c == '\n' || (wrapping && (c == ' ' || c == '\t' || c == '\r'));
}

// Reads one UTF-8 character and moves at past it. The first byte gives the length, and the mask
// drops its length bits: E2 82 AC has length 3 and gives 0x20AC. It moves at least one byte and
// never past the end, so loops over a cut-off text still finish. at must be inside the text.
char32_t decode(const std::string& text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = len == 1 ? lead : lead & (0x3F >> (len - 1));
    for (std::size_t i = 1; i < len && at + i < text.size(); ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    at = std::min(text.size(), at + len);
    return c;
}

// The byte ranges of the lines the font library cuts a wrapped text into, as it cuts them: as many
// characters as the width holds, back to the last space when more text follows; a line break always
// ends a line. Each range holds the space or break that ends it.
std::vector<std::pair<std::size_t, std::size_t>> wrappedLines(TTF_Font* font, const std::string& text, int wrap) {
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        // Stays 0 without wrapping; count is at least 1 when compared with it, so the width then
        // never ends a line.
        int fits = 0;
        if (wrap > 0) {
            int extent = 0;
            TTF_MeasureUTF8(font, text.c_str() + at, wrap, &extent, &fits);
        }
        std::size_t lastBreak = std::string::npos;
        int count = 0;
        while (at < text.size()) {
            const char32_t c = decode(text, at);
            // The library does not count byte-order marks, so counting them here would end lines
            // too early.
            if (c == 0xFEFF || c == 0xFFFE) continue;
            ++count;
            if (breaksLine(c, wrap > 0)) {
                // The position after the space or break, so that it stays with the line it ends.
                lastBreak = at;
                if (c == '\n' || c == '\r') break;
            }
            if (count == fits) break;
        }
        // With nine characters fitting, "one two three" stops inside "three" and goes back to byte
        // 8, giving "one two " and then "three". A word with no space before it is cut where the
        // width ends, and a line that reaches the text's end is kept whole.
        if (lastBreak != std::string::npos && at < text.size()) at = lastBreak;
        lines.emplace_back(start, at);
    }
    return lines;
}

// A line as the library writes and aligns it: without its line break, with the space that ends it.
std::size_t withoutLineBreak(const std::string& text, std::size_t start, std::size_t end) {
    if (end > start && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
    return end;
}

}  // namespace

void ScreenRenderer::drawText(const Text& text, float alpha) {
    const Transform& t = text.transform();
    Color c = tinted(text, text.color, alpha);
    Vector3 s = t.lossyScale();
    float sy = std::fabs(s.y), sx = std::fabs(s.x);
    Rect local = t.rect();
    Vector2 topLeft = toWindow(t, {local.xMin(), local.yMax()});
    Vector2 bottomRight = toWindow(t, {local.xMax(), local.yMin()});
    float rotation = t.rotationZ();
    // Brings the angle into -180 to 180 first, so 359.8 counts as -0.2 and the text is treated as
    // upright.
    bool turned = std::fabs(wrap360(rotation + 180) - 180) > 0.5f;
    Words words;
    words.text = text.shownText();
    // Set only while part of the text is still hidden; write() takes an empty layoutText to mean
    // that the text is complete.
    if (std::string all = text.visibleText(); all != words.text) words.layoutText = std::move(all);
    words.pixels = static_cast<float>(text.fontSize) * sy * view_.scale();
    words.color = c;
    words.alpha = alpha;
    words.align = horizontalOf(text.alignment);
    words.vertical = verticalOf(text.alignment);
    words.caret = focusedFieldShowing(text) != nullptr;
    words.fit = text.bestFit;
    if (!turned) {
        // Minimum and absolute value give a box with positive sides even when a negative scale
        // mirrors the text.
        words.box = {std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y),
                     std::fabs(bottomRight.x - topLeft.x), std::fabs(bottomRight.y - topLeft.y)};
    } else {  // the unturned box about the rect's centre; the texture turns about it
        Vector2 centre = toWindow(t, local.center());
        // The corners of a turned rect no longer give its sides, so they come from the local size
        // and the scales.
        float w = local.width * sx * view_.scale(), h = local.height * sy * view_.scale();
        words.box = {centre.x - w / 2, centre.y - h / 2, w, h};
        words.degrees = -rotation;  // the canvas turns anticlockwise, the screen's angles go clockwise
    }
    write(words);
}

// Picks a font size, finds the layout of the whole text, places it in the box and copies it. A
// text that is typing out goes line by line, anything else as one texture. The entry must be
// fetched again after each change of font or size, since it belongs to one of each.
void ScreenRenderer::write(const Words& words) {
    const SDL_FRect& box = words.box;
    // Thirty frames shown, thirty hidden.
    bool blink = (frame_ / 30) % 2 == 0;
    int px = static_cast<int>(std::lround(words.pixels));
    auto caretAt = [&](float x, float y, float h) {
        if (!words.caret || !blink) return;
        // Kept inside the right edge, so the caret of a text that fills its box can still be seen.
        SDL_FRect caret{std::min(x, box.x + box.w - 2), y, 2, h};
        SDL_SetRenderDrawColor(renderer_, byte(words.color.r), byte(words.color.g), byte(words.color.b),
                               byte(words.alpha));
        SDL_RenderFillRectF(renderer_, &caret);
    };
    // An empty field has no texture to place, but its caret must show where typing will start.
    if (words.text.empty() || px < 2) {
        float h = std::max(words.pixels, 2.0f);
        float y = words.vertical == 0   ? box.y
                  : words.vertical == 2 ? box.y + box.h - h
                                        : box.y + (box.h - h) / 2;
        caretAt(box.x + 2, y, h);
        return;
    }
    // A text that types out is sized, cut into lines and placed as its whole text is, so that no word
    // moves or changes size while the rest comes.
    const std::string& whole = words.layoutText.empty() ? words.text : words.layoutText;
    TTF_Font* font = fonts_.fontFor(whole, px);
    if (!font) {
        // The bars take the place of the text, so the layout can still be seen without a font.
        textBars(box, words.color, words.alpha, static_cast<float>(px));
        return;
    }
    // a box with room for two lines or more wraps a fitted text and shrinks it to the box's height
    const bool fitLines = words.fit && words.wrap && box.h >= 2.0f * static_cast<float>(TTF_FontLineSkip(font));
    // One line that is too wide shrinks by the ratio of the widths: size 30 at width 300 in a box
    // of 200 becomes 20. Rounding down favours a line that fits.
    if (words.fit && !fitLines) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, whole.c_str(), &w, &h) == 0 && w > box.w && box.w >= 1) {
            px = std::max(2, static_cast<int>(std::floor(static_cast<float>(px) * box.w / static_cast<float>(w))));
            if (TTF_Font* smaller = fonts_.fontFor(whole, px)) font = smaller;
        }
    }
    // A fitted single line must not wrap, so its width is 0 here.
    int wrap = words.wrap && (!words.fit || fitLines) ? static_cast<int>(std::floor(box.w)) : 0;
    const TextCache::Entry* entry = &texts_.get(font, whole, wrap > 0 ? wrap : 0, words.align);
    // a tenth smaller at a time, until the lines stand inside the box
    while (fitLines && wrap > 0 && entry->texture && static_cast<float>(entry->height) > box.h && px > 6) {
        // Rounding down lowers the size by at least one each time, so the loop ends at 6 at the
        // latest: 36 goes to 32, 28, 25.
        px = std::max(6, static_cast<int>(std::floor(static_cast<float>(px) * 0.9f)));
        TTF_Font* smaller = fonts_.fontFor(whole, px);
        if (!smaller) break;
        font = smaller;
        entry = &texts_.get(font, whole, wrap, words.align);
    }
    // the words still hidden keep their room: the shown lines stand where the whole text's first ones do
    // (the lines a wrapped text writes are aligned inside its texture, as wide as the box)
    const float placeW = static_cast<float>(entry->width), placeH = static_cast<float>(entry->height);
    auto placeX = [&](float w) {
        return words.align == TextCache::Align::Left    ? box.x
               : words.align == TextCache::Align::Right ? box.x + box.w - w
                                                        : box.x + (box.w - w) / 2;
    };
    // Taken from the whole text's height, so a text in the middle or at the bottom does not climb
    // as lines are added.
    const float top = words.vertical == 0   ? box.y
                      : words.vertical == 2 ? box.y + box.h - placeH
                                            : box.y + (box.h - placeH) / 2;
    // Going line by line needs the shown text to be the exact beginning of the whole one, as byte
    // positions are shared, and an unturned box. Otherwise the shown text is drawn as one texture
    // below.
    const bool typing = !words.layoutText.empty() && std::fabs(words.degrees) <= 0.01f &&
                        whole.compare(0, words.text.size(), words.text) == 0;
    if (typing) {
        // each line of the whole text, as far as it is shown, where the whole line stands
        if (!entry->texture) return;
        const float left = placeX(placeW);
        const auto lines = wrappedLines(font, whole, wrap);
        // Ends at the first line that starts after the shown part; later lines are still hidden.
        for (std::size_t i = 0; i < lines.size() && lines[i].first < words.text.size(); ++i) {
            const auto [start, end] = lines[i];
            const std::size_t lineEnd = withoutLineBreak(whole, start, end);
            // If the whole is "one two three", cut at byte 8, and ten bytes are shown, the second
            // line shows "th".
            const std::size_t shownEnd = std::min(lineEnd, words.text.size());
            if (shownEnd <= start) continue;
            const auto& part = texts_.get(font, whole.substr(start, shownEnd - start), 0, TextCache::Align::Left);
            if (!part.texture) continue;
            int lineW = 0;
            // The indent comes from the full line's width, hidden words included, so the shown
            // part stays still while the rest arrives.
            TTF_SizeUTF8(font, whole.substr(start, lineEnd - start).c_str(), &lineW, nullptr);
            const int room = static_cast<int>(placeW) - lineW;  // the library centres rounding up
            // With a texture 200 wide and a line of 151, the room is 49 and a centred line starts
            // at 25.
            const int indent = words.align == TextCache::Align::Left    ? 0
                               : words.align == TextCache::Align::Right ? std::max(0, room)
                                                                        : std::max(0, (room + 1) / 2);
            SDL_FRect dst{left + static_cast<float>(indent),
                          top + static_cast<float>(i) * static_cast<float>(TTF_FontLineSkip(font)),
                          static_cast<float>(part.width), static_cast<float>(part.height)};
            SDL_SetTextureColorMod(part.texture, byte(words.color.r), byte(words.color.g), byte(words.color.b));
            SDL_SetTextureAlphaMod(part.texture, byte(words.alpha));
            SDL_RenderCopyF(renderer_, part.texture, nullptr, &dst);
        }
        return;
    }
    // Here the shown part replaces the whole text's entry, but top, worked out above, still comes
    // from the whole.
    if (!words.layoutText.empty()) entry = &texts_.get(font, words.text, wrap > 0 ? wrap : 0, words.align);
    const auto& e = *entry;
    if (!e.texture) return;
    float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    const float x = placeX(w), y = top;
    SDL_FRect dst{x, y, w, h};
    SDL_SetTextureColorMod(e.texture, byte(words.color.r), byte(words.color.g), byte(words.color.b));
    SDL_SetTextureAlphaMod(e.texture, byte(words.alpha));
    if (std::fabs(words.degrees) > 0.01f) {
        // SDL counts the pivot from the copy's own top-left corner. A text 50 wide at the left of
        // a 200 wide box turns about x 100, the box's middle, and not about its own at 25.
        SDL_FPoint pivot{box.x + box.w / 2 - x, box.y + box.h / 2 - y};
        SDL_RenderCopyExF(renderer_, e.texture, nullptr, &dst, words.degrees, &pivot, SDL_FLIP_NONE);
    } else {
        SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
    }
    // the caret after the last line's end
    caretAt(words.align == TextCache::Align::Left ? x + w + 2 : x + w, y + h - static_cast<float>(px) * 1.1f,
            static_cast<float>(px));
}

void ScreenRenderer::textBars(const SDL_FRect& area, Color color, float alpha, float lineHeight) {
    // no font: a bar a line, so the layout still reads
    float h = std::max(2.0f, lineHeight * 0.5f);
    // Centred by height and shorter than the area, which makes it look like a line of words and
    // not a filled box.
    SDL_FRect bar{area.x, area.y + (area.h - h) / 2, area.w * 0.8f, h};
    SDL_SetRenderDrawColor(renderer_, byte(color.r), byte(color.g), byte(color.b), byte(alpha * 0.6f));
    SDL_RenderFillRectF(renderer_, &bar);
}

// The points must form a fan from the first one, as a convex polygon or the result of sweep()
// does; five points give triangles 0-1-2, 0-2-3 and 0-3-4. The colour's own alpha is not used:
// callers multiply it into alpha where it should count.
void ScreenRenderer::fillFan(const std::vector<Vector2>& pts, Color c, float alpha) {
    if (pts.size() < 3) return;
    SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(alpha)};
    std::vector<SDL_Vertex> v(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) v[i] = {{pts[i].x, pts[i].y}, col, {0, 0}};
    std::vector<int> idx;
    idx.reserve((pts.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

// As in fillFan(), only the alpha argument counts. The first and last points are joined, so the
// shape is closed.
void ScreenRenderer::outline(const std::vector<Vector2>& pts, Color c, float alpha, float width) {
    if (pts.size() < 2) return;
    SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(alpha)};
    // each edge as a thin quad, inset towards the shape's middle so it stays inside the fill
    Vector2 mid{0, 0};
    for (auto p : pts) mid += p;
    mid = mid / static_cast<float>(pts.size());
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
        Vector2 d = b - a;
        float len = d.magnitude();
        // An edge this short cannot be seen, and one of length 0 would divide by zero below.
        if (len < 0.5f) continue;
        Vector2 n{-d.y / len, d.x / len};
        Vector2 toMid = mid - (a + b) / 2;
        // The normal's side depends on which way round the points go; turning it towards the
        // middle makes either order work.
        if (n.x * toMid.x + n.y * toMid.y < 0) n = -n;
        Vector2 off = n * width;
        int base = static_cast<int>(v.size());
        for (Vector2 p : {a, b, b + off, a + off}) v.push_back({{p.x, p.y}, col, {0, 0}});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    if (!v.empty())
        SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
}

}  // namespace engine

namespace engine {

// Stage y counts down from the top and canvas y up from the bottom: with a screen height of 1920,
// stage y 100 is canvas y 1820.
Vector2 ScreenRenderer::stageToWindow(Vector2 stage) const {
    return view_.designToWindow({stage.x, static_cast<float>(Screen::height()) - stage.y});
}

// Gives the same corner order as quad(), so drawPicture() and labelSwatch() can treat both kinds
// of object alike. Each corner is converted by itself, which keeps turns and scales of the objects
// above.
std::vector<Vector2> ScreenRenderer::cornersOf(const GObject& o, Rect r) const {
    // local y goes down: the bottom of the rect is its yMax
    return {stageToWindow(o.LocalToGlobal({r.xMin(), r.yMax()})),
            stageToWindow(o.LocalToGlobal({r.xMax(), r.yMax()})),
            stageToWindow(o.LocalToGlobal({r.xMax(), r.yMin()})),
            stageToWindow(o.LocalToGlobal({r.xMin(), r.yMin()}))};
}

void ScreenRenderer::drawToolkit() {
    // Checked before the root is fetched, so nothing of the toolkit is touched without an App.
    if (!App::exists()) return;
    GRoot& root = GRoot::inst();
    if (!root.displayed()) return;
    // The root draws nothing itself; its alpha is passed down to its children.
    for (GObject* child : root.children())
        if (child) drawObject(*child, root.alpha());
}

void ScreenRenderer::toolkitSprite(const std::string& name, const std::vector<Vector2>& corners, Color color,
                                   float alpha) {
    // The colour's alpha is multiplied in here because the toolkit's alpha does not hold it yet,
    // unlike that of a canvas item.
    if (const SpritePicture* picture = pictureOf(name))
        if (drawPicture(*picture, corners, color, alpha * color.a, false, nullptr)) return;
    Color c = multiply(SpritePlaceholder::ColorFor(name), color);
    fillFan(corners, c, alpha * c.a);
    labelSwatch(name, corners, corners, c, alpha * c.a, false);
}

// Draws the object's own look first and then its children over it, calling itself for each. Alpha
// multiplies on the way down: 0.5 inside 0.5 gives 0.25. An object that is hidden or faded out
// takes its whole subtree with it.
void ScreenRenderer::drawObject(const GObject& o, float parentAlpha) {
    if (o.isDisposed() || !o.displayed()) return;
    float alpha = parentAlpha * o.alpha();
    if (alpha <= 0.002f) return;
    Rect whole{0, 0, o.width(), o.height()};
    auto corners = cornersOf(o, whole);
    // Tells a component with children, which bring their own look, from an empty one that needs a
    // made-up look below.
    bool container = false;
    if (auto* c = dynamic_cast<const GComponent*>(&o)) container = c->numChildren() > 0;

    if (auto* g = dynamic_cast<const GGraph*>(&o)) {
        if (g->shape == GGraph::Shape::Rect) {
            fillFan(corners, g->color, alpha * g->color.a);
        } else if (g->shape == GGraph::Shape::Ellipse) {
            // The centre, then 49 points on the rim; the last repeats the first, which closes the
            // fan.
            std::vector<Vector2> pts{stageToWindow(o.LocalToGlobal({o.width() / 2, o.height() / 2}))};
            for (int k = 0; k <= 48; ++k) {
                float a = static_cast<float>(k) / 48 * 2 * Mathf::PI;
                pts.push_back(stageToWindow(o.LocalToGlobal(
                    {o.width() / 2 * (1 + std::cos(a)), o.height() / 2 * (1 + std::sin(a))})));
            }
            fillFan(pts, g->color, alpha * g->color.a);
        }
    } else if (auto* img = dynamic_cast<const GImage*>(&o)) {
        // An image without a package item has no name to look up, so nothing is drawn.
        if (img->packageItem())
            toolkitSprite(pictureName(img->packageItem(), ""), corners, img->color, alpha);
    } else if (auto* wrapper = dynamic_cast<const GLoader3D*>(&o)) {
        drawWrapped(*wrapper, alpha);
    } else if (auto* loader = dynamic_cast<const GLoader*>(&o)) {
        if (!loader->url().empty())
            toolkitSprite(pictureName(loader->packageItem(), loader->url()),
                          cornersOf(o, loader->contentRect()), loader->color, alpha);
    } else if (auto* t = dynamic_cast<const GTextField*>(&o)) {
        Words words;
        words.text = t->text();
        words.color = t->color;
        words.alpha = alpha * t->color.a;
        // Only rich text has markup; in a plain field the brackets are part of the words.
        if (dynamic_cast<const GRichTextField*>(t)) words.text = withoutMarkup(words.text);
        if (auto* input = dynamic_cast<const GTextInput*>(t); input && words.text.empty()) {
            words.text = input->promptText;  // the prompt, fainter
            words.alpha *= 0.5f;
        }
        // One unit along each axis, sent through the object and all above it, shows their combined
        // scale and turn.
        Vector2 origin = o.LocalToGlobal({0, 0});
        Vector2 across = o.LocalToGlobal({1, 0}) - origin, down = o.LocalToGlobal({0, 1}) - origin;
        float sx = across.magnitude(), sy = down.magnitude();
        words.pixels = static_cast<float>(t->fontSize) * sy * view_.scale();
        words.align = t->align == GTextField::AlignType::Left    ? TextCache::Align::Left
                      : t->align == GTextField::AlignType::Right ? TextCache::Align::Right
                                                                 : TextCache::Align::Center;
        words.vertical = 0;
        Vector2 centre = stageToWindow(o.LocalToGlobal({o.width() / 2, o.height() / 2}));
        float w = o.width() * sx * view_.scale(), h = o.height() * sy * view_.scale();
        // The unturned box about the object's centre, since write() turns the text about the box's
        // middle.
        words.box = {centre.x - w / 2, centre.y - h / 2, w, h};
        words.degrees =
            std::atan2(across.y, across.x) * Mathf::Rad2Deg;  // the stage's y goes down: clockwise
        write(words);
    }

    // Checked apart from the chain above, and only without children, so a button or bar that has
    // its own parts is not painted over.
    if (auto* button = dynamic_cast<const GButton*>(&o); button && !container) {
        // a button made in code, without a look of its own
        std::string name = o.name.empty() ? "button" : o.name;
        Color c = SpritePlaceholder::ColorFor(name);
        fillFan(corners, c, alpha);
        outline(corners, scaled(c, 0.62f), alpha, 2);
        Words title;
        title.text = button->title();
        title.pixels = std::min(o.height() * 0.4f, 40.0f) * view_.scale();
        title.color = luminance(c) > 0.55f ? Color{0.12f, 0.12f, 0.14f, 1} : Color::white();
        title.alpha = alpha;
        // From the top-left corner to the bottom-right one, as window pixels.
        title.box = {corners[3].x, corners[3].y, corners[1].x - corners[3].x, corners[1].y - corners[3].y};
        title.align = TextCache::Align::Center;
        title.vertical = 1;
        write(title);
    } else if (auto* bar = dynamic_cast<const GProgressBar*>(&o); bar && !container) {
        double span = bar->max() - bar->min();
        // A range that is empty or reversed shows an empty bar rather than dividing by zero. A
        // value of 30 between 10 and 50 fills half.
        float share = span > 0 ? Mathf::Clamp01(static_cast<float>((bar->value() - bar->min()) / span)) : 0;
        fillFan(corners, Color{0.3f, 0.3f, 0.33f, 1}, alpha);
        fillFan(cornersOf(o, {0, 0, o.width() * share, o.height()}), Color{0.3f, 0.78f, 0.35f, 1}, alpha);
    }

    auto* component = dynamic_cast<const GComponent*>(&o);
    if (!component || !container) return;
    // Put back after the children, so that a list's clip does not cut the objects drawn after it.
    Clip saved = clip_;
    if (dynamic_cast<const GList*>(&o)) {
        // a list shows its cells inside its own rect
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        // The box around all four corners, as SDL clips only to upright rectangles; for a turned
        // list it is larger than the list.
        for (auto& p : corners) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        SDL_Rect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                   static_cast<int>(std::ceil(x1) - std::floor(x0)),
                   static_cast<int>(std::ceil(y1) - std::floor(y0))};
        Clip inner{true, r};
        // A list inside another shows only where both do. If they do not overlap no cell can be
        // seen, and since the clip has not been changed yet, nothing needs restoring.
        if (saved.on && !SDL_IntersectRect(&saved.rect, &r, &inner.rect)) return;
        setClip(inner);
    }
    for (GObject* child : component->children())
        if (child) drawObject(*child, alpha);
    setClip(saved);
}

}  // namespace engine

namespace engine {

// A scene object wrapped in a package window: its images, in hierarchy order, where the loader puts
// them; a skeleton writes the animation it plays under itself.
void ScreenRenderer::drawWrapped(const GLoader3D& loader, float alpha) {
    // Without an active target there is nothing to show in the loader.
    GameObject* root = loader.wrapTarget();
    if (!root || !root->activeInHierarchy()) return;
    const Transform& rt = root->transform();
    // The point goes into the wrapped root's space and from there through the loader to the stage,
    // so it does not matter where the root itself stands in the scene.
    auto toWindow = [&](const Transform& t, Vector2 local) {
        Vector3 inRoot = rt.InverseTransformPoint(t.TransformPoint(Vector3(local.x, local.y, 0)));
        return stageToWindow(loader.LocalToGlobal(loader.WrapToLocal(inRoot)));
    };
    for (const Image* image : root->GetComponentsInChildren<Image>()) {
        // Checked image by image, as these do not come from the canvas's draw order, where
        // drawItem() filters them.
        if (!image->enabled() || image->color.a <= 0.002f) continue;
        std::vector<Vector2> corners;
        // a piece with a skeleton is drawn whole, moved as its animation moves it
        const SkeletonAnimation* skeleton = image->GetComponentInParent<SkeletonAnimation>();
        for (auto p : quad(image->drawRect())) {
            if (!skeleton) {
                corners.push_back(toWindow(image->transform(), p));
                continue;
            }
            const Transform& st = skeleton->transform();
            const Rect r = st.rect();
            const SkeletonAnimation::Pose pose = skeleton->pose();
            // The corner moves into the skeleton's own space, because the pose turns and scales
            // about the centre of the skeleton's rect and not of the image's.
            Vector3 in = st.InverseTransformPoint(image->transform().TransformPoint(Vector3(p.x, p.y, 0)));
            const Vector2 centre = r.center();
            Vector2 d{(in.x - centre.x) * pose.scale, (in.y - centre.y) * pose.scale};
            const float a = pose.degrees * Mathf::Deg2Rad;
            // A positive angle turns anticlockwise: (10, 0) at 90 degrees becomes (0, 10).
            d = {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
            // The offset is a share of the rect, so 0.1 on a width of 200 moves the piece 20. It
            // is added after the turn and so is not turned itself.
            corners.push_back(toWindow(st, {centre.x + d.x + pose.offset.x * r.width,
                                            centre.y + d.y + pose.offset.y * r.height}));
        }
        if (!image->sprite.empty())
            toolkitSprite(image->sprite, corners, image->color, alpha);
        else
            fillFan(corners, image->color, alpha * image->color.a);
    }
}

}  // namespace engine
