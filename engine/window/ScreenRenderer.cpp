#include "engine/window/ScreenRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/IPointerClickHandler.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Selectable.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/window/SpritePlaceholder.h"

namespace engine {

namespace {
Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255));
}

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
    return std::fabs(v) < 1e-5f ? 0.0f : v;
}

// Where a ray from c (inside the rect or on its edge) at this angle leaves the rect.
Vector2 exitPoint(Rect r, Vector2 c, float degrees) {
    float dx = snap(std::cos(degrees * Mathf::Deg2Rad)), dy = snap(std::sin(degrees * Mathf::Deg2Rad));
    float t = 1e30f;
    if (dx > 0) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < 0) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 0) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < 0) t = std::min(t, (r.yMin() - c.y) / dy);
    t = std::max(t, 0.0f);
    return {Mathf::Clamp(c.x + dx * t, r.xMin(), r.xMax()), Mathf::Clamp(c.y + dy * t, r.yMin(), r.yMax())};
}

float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360 : a;
}

// The part of r swept from centre c, starting at angle start (degrees, counter-clockwise from +x) over
// sweep degrees (negative: clockwise), as a fan from c.
std::vector<Vector2> sweep(Rect r, Vector2 c, float start, float sweepDegrees) {
    std::vector<float> angles{start};
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    std::vector<std::pair<float, float>> inside;  // (how far into the sweep, angle)
    float span = std::fabs(sweepDegrees);
    for (auto& k : corners) {
        Vector2 d = k - c;
        if (d.magnitude() < 1e-4f) continue;  // the centre itself is a corner
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        float into = sweepDegrees < 0 ? wrap360(start - a) : wrap360(a - start);
        if (into > 1e-3f && into < span - 1e-3f) inside.push_back({into, a});
    }
    std::sort(inside.begin(), inside.end());
    for (auto& [into, a] : inside) angles.push_back(a);
    angles.push_back(start + sweepDegrees);
    std::vector<Vector2> out{c};
    for (float a : angles) out.push_back(exitPoint(r, c, a));
    return out;
}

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
    return static_cast<int>(a) / 3;
}

// The focused input field that shows its text in this one (on the text's object or the one above).
const InputField* focusedFieldShowing(const Text& text) {
    for (const GameObject* g : {text.gameObject(), text.gameObject()->parent()}) {
        if (!g) continue;
        for (auto* f : g->GetComponents<InputField>())
            if (f->textComponent.get() == &text) return f->enabled() && f->isFocused() ? f : nullptr;
    }
    return nullptr;
}
}  // namespace

ScreenRenderer::ScreenRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), texts_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void ScreenRenderer::draw(const Viewport& viewport) {
    view_ = viewport;
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = {};
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(renderer_);
    SDL_FRect canvas{view_.left(), view_.top(), view_.width(), view_.height()};
    SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
    SDL_RenderFillRectF(renderer_, &canvas);

    for (const auto& item : Canvas::DrawOrder()) drawItem(item);
    setClip({});
    texts_.endFrame();
}

void ScreenRenderer::setClip(const Clip& clip) {
    if (clip.on == clip_.on && (!clip.on || SDL_RectEquals(&clip.rect, &clip_.rect))) return;
    clip_ = clip;
    SDL_RenderSetClipRect(renderer_, clip.on ? &clip.rect : nullptr);
}

Vector2 ScreenRenderer::toWindow(const Transform& t, Vector2 local) const {
    Vector3 world = t.TransformPoint(Vector3(local.x, local.y, 0));
    return view_.designToWindow(world.xy());
}

void ScreenRenderer::drawItem(const Canvas::DrawItem& item) {
    if (!item.visible || item.alpha <= 0.002f || !item.graphic) return;
    Clip clip;
    if (item.clipped) {
        Vector2 a = view_.designToWindow({item.clipRect.xMin(), item.clipRect.yMax()});
        Vector2 b = view_.designToWindow({item.clipRect.xMax(), item.clipRect.yMin()});
        clip.on = true;
        clip.rect = {static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                     static_cast<int>(std::ceil(b.x) - std::floor(a.x)),
                     static_cast<int>(std::ceil(b.y) - std::floor(a.y))};
        if (clip.rect.w <= 0 || clip.rect.h <= 0) return;  // clipped away whole
    }
    setClip(clip);
    // the item's alpha already holds the colour's alpha and the canvas groups'
    if (auto* image = dynamic_cast<const Image*>(item.graphic))
        drawImage(*image, item.alpha);
    else if (auto* text = dynamic_cast<const Text*>(item.graphic))
        drawText(*text, item.alpha);
    else {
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
    if (!check(g.gameObject())) check(g.gameObject()->parent());
    return c;
}

std::vector<Vector2> ScreenRenderer::FillShape(const Image& image) {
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
            return quad(origin == 1 ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height});
        }
        case Image::FillMethod::Vertical: {
            float h = r.height * a;
            return quad(origin == 1 ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h});
        }
        case Image::FillMethod::Radial90: {
            if (a >= 1) return quad(r);
            // 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; the middle of the quarter it sweeps
            static constexpr float kInward[4] = {45, 315, 225, 135};
            const Vector2 corner[4] = {
                {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
            int o = std::clamp(origin, 0, 3);
            float mid = kInward[o];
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
            return cw ? sweep(r, edge[o], in + 90, -180 * a) : sweep(r, edge[o], in - 90, 180 * a);
        }
        case Image::FillMethod::Radial360: {
            if (a >= 1) return quad(r);
            // 0 bottom, 1 right, 2 top, 3 left: the direction of the first cut from the centre
            static constexpr float kStart[4] = {270, 0, 90, 180};
            float start = kStart[std::clamp(origin, 0, 3)];
            return sweep(r, r.center(), start, cw ? -360 * a : 360 * a);
        }
    }
    return quad(r);
}

void ScreenRenderer::drawImage(const Image& image, float alpha) {
    const Transform& t = image.transform();
    Color c = image.color;
    if (!image.sprite.empty()) c = multiply(SpritePlaceholder::ColorFor(image.sprite), c);
    c = tinted(image, c, alpha);
    auto shape = FillShape(image);
    if (shape.empty()) return;
    std::vector<Vector2> pts;
    pts.reserve(shape.size());
    for (auto p : shape) pts.push_back(toWindow(t, p));
    fillFan(pts, c, alpha);
    if (image.sprite.empty()) return;

    // a swatch shows its edge and its name
    Rect r = image.drawRect();
    std::vector<Vector2> edge;
    for (auto p : quad(r)) edge.push_back(toWindow(t, p));
    outline(image.type == Image::Type::Filled ? pts : edge, scaled(c, 0.62f), alpha, 2);
    Vector3 s = t.lossyScale();
    float w = r.width * std::fabs(s.x), h = r.height * std::fabs(s.y);
    if (w < 40 || h < 24) return;
    // An icon carries its name in the middle; a panel or a button, whose children show there, in its
    // bottom-left corner, smaller and fainter.
    bool container = image.gameObject()->childCount() > 0;
    float size = container ? Mathf::Clamp(std::min(w, h) * 0.12f, 14.0f, 22.0f)
                           : Mathf::Clamp(std::min(w, h) * 0.2f, 14.0f, 28.0f);
    std::string label = SpritePlaceholder::LabelFor(image.sprite, container ? 24 : 14);
    float inset = 8;
    Vector2 at = container ? Vector2{r.xMin() + inset / std::max(std::fabs(s.x), 1e-3f),
                                     r.yMin() + inset / std::max(std::fabs(s.y), 1e-3f)}
                           : r.center();
    Vector3 world = t.TransformPoint(Vector3(at.x, at.y, 0));
    drawLabel(label, {world.x, world.y}, !container, size, w - 2 * inset, c,
              alpha * (container ? 0.6f : 0.85f));
}

// A sprite's name in designSize pixels, shrunk to fit maxWidth: centred on the point, or standing on
// it to the right.
void ScreenRenderer::drawLabel(const std::string& label, Vector2 designPoint, bool centred, float designSize,
                               float maxWidth, Color background, float alpha) {
    int px = static_cast<int>(std::lround(designSize * view_.scale()));
    int room = static_cast<int>(maxWidth * view_.scale());
    if (px < 4 || room < 8 || label.empty()) return;
    Color ink = luminance(background) > 0.55f ? Color{0.12f, 0.12f, 0.14f, 1} : Color{1, 1, 1, 1};
    Vector2 p = view_.designToWindow(designPoint);
    TTF_Font* font = fonts_.fontFor(label, px);
    if (!font) {
        float bw = std::min(static_cast<float>(room), px * 4.0f);
        SDL_FRect bar{centred ? p.x - bw / 2 : p.x, centred ? p.y - px / 2.0f : p.y - px, bw,
                      static_cast<float>(px)};
        textBars(bar, ink, alpha, static_cast<float>(px));
        return;
    }
    const auto* e = &texts_.get(font, label, 0, TextCache::Align::Center);
    if (e->width > room) {  // too wide for its swatch: a smaller size that fits
        int smaller = px * room / e->width;
        if (smaller < 7) return;
        font = fonts_.fontFor(label, smaller);
        if (!font) return;
        e = &texts_.get(font, label, 0, TextCache::Align::Center);
    }
    if (!e->texture) return;
    float ew = static_cast<float>(e->width), eh = static_cast<float>(e->height);
    SDL_FRect dst{centred ? p.x - ew / 2 : p.x, centred ? p.y - eh / 2 : p.y - eh, ew, eh};
    SDL_SetTextureColorMod(e->texture, byte(ink.r), byte(ink.g), byte(ink.b));
    SDL_SetTextureAlphaMod(e->texture, byte(alpha));
    SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
}

void ScreenRenderer::drawText(const Text& text, float alpha) {
    std::string shown = text.visibleText();
    const Transform& t = text.transform();
    Color c = tinted(text, text.color, alpha);
    Vector3 s = t.lossyScale();
    float sy = std::fabs(s.y), sx = std::fabs(s.x);
    Rect local = t.rect();
    Vector2 topLeft = toWindow(t, {local.xMin(), local.yMax()});
    Vector2 bottomRight = toWindow(t, {local.xMax(), local.yMin()});
    float rotation = t.rotationZ();
    bool turned = std::fabs(wrap360(rotation + 180) - 180) > 0.5f;
    SDL_FRect box;
    if (!turned) {
        box = {std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y),
               std::fabs(bottomRight.x - topLeft.x), std::fabs(bottomRight.y - topLeft.y)};
    } else {  // the unturned box about the rect's centre; the texture turns about it
        Vector2 centre = toWindow(t, local.center());
        float w = local.width * sx * view_.scale(), h = local.height * sy * view_.scale();
        box = {centre.x - w / 2, centre.y - h / 2, w, h};
    }
    if (shown.empty()) {
        if (focusedFieldShowing(text)) drawCaret(text, alpha);
        return;
    }
    int px = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * sy * view_.scale()));
    if (px < 2) return;
    TTF_Font* font = fonts_.fontFor(shown, px);
    if (!font) {
        textBars(box, c, alpha, static_cast<float>(px));
        return;
    }
    auto align = horizontalOf(text.alignment);
    int wrap = static_cast<int>(std::floor(box.w));
    const auto& e = texts_.get(font, shown, wrap > 0 ? wrap : 0, align);
    if (!e.texture) return;
    float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    float x = align == TextCache::Align::Left    ? box.x
              : align == TextCache::Align::Right ? box.x + box.w - w
                                                 : box.x + (box.w - w) / 2;
    int v = verticalOf(text.alignment);
    float y = v == 0 ? box.y : v == 2 ? box.y + box.h - h : box.y + (box.h - h) / 2;
    SDL_FRect dst{x, y, w, h};
    SDL_SetTextureColorMod(e.texture, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(e.texture, byte(alpha));
    if (turned) {
        SDL_FPoint pivot{box.x + box.w / 2 - x, box.y + box.h / 2 - y};
        SDL_RenderCopyExF(renderer_, e.texture, nullptr, &dst, -rotation, &pivot, SDL_FLIP_NONE);
    } else {
        SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
    }
    if (focusedFieldShowing(text)) {
        // the caret after the last line's end
        float caretX = align == TextCache::Align::Left ? x + w + 2 : x + w;
        SDL_FRect caret{std::min(caretX, box.x + box.w - 2), y + h - static_cast<float>(px) * 1.1f, 2,
                        static_cast<float>(px)};
        if ((frame_ / 30) % 2 == 0) {
            SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(alpha));
            SDL_RenderFillRectF(renderer_, &caret);
        }
    }
}

void ScreenRenderer::drawCaret(const Text& text, float alpha) {
    if ((frame_ / 30) % 2 != 0) return;
    const Transform& t = text.transform();
    Rect local = t.rect();
    Vector2 a = toWindow(t, {local.xMin(), local.yMax()});
    Vector2 b = toWindow(t, {local.xMin(), local.yMin()});
    float top = std::min(a.y, b.y), h = std::fabs(b.y - a.y);
    float px = static_cast<float>(text.fontSize) * view_.scale();
    SDL_FRect caret{a.x + 2, top + (h - px) / 2, 2, px};
    SDL_SetRenderDrawColor(renderer_, byte(text.color.r), byte(text.color.g), byte(text.color.b),
                           byte(alpha));
    SDL_RenderFillRectF(renderer_, &caret);
}

void ScreenRenderer::textBars(const SDL_FRect& area, Color color, float alpha, float lineHeight) {
    // no font: a bar a line, so the layout still reads
    float h = std::max(2.0f, lineHeight * 0.5f);
    SDL_FRect bar{area.x, area.y + (area.h - h) / 2, area.w * 0.8f, h};
    SDL_SetRenderDrawColor(renderer_, byte(color.r), byte(color.g), byte(color.b), byte(alpha * 0.6f));
    SDL_RenderFillRectF(renderer_, &bar);
}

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
        if (len < 0.5f) continue;
        Vector2 n{-d.y / len, d.x / len};
        Vector2 toMid = mid - (a + b) / 2;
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
