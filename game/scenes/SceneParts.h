#pragma once
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "game/core/LocalizationText.h"

// Small pieces the scene builders share.
namespace scene_parts {

// The colours every screen shares: dark text, white captions, the header blue and the go-ahead green.
constexpr engine::Color kInk{0.20f, 0.20f, 0.20f};
constexpr engine::Color kWhite{1, 1, 1};
constexpr engine::Color kHeader{0.27f, 0.44f, 0.62f};
constexpr engine::Color kButton{0.30f, 0.70f, 0.35f};

// An object of the given size, its centre `offset` from the point `anchor` of its parent (0..1 each way).
inline engine::GameObject* placed(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                  engine::Vector2 offset, engine::Vector2 size) {
    auto* go = engine::GameObject::Create(name, parent);
    auto& t = go->transform();
    t.anchorMin = t.anchorMax = anchor;
    t.pivot = {0.5f, 0.5f};
    t.sizeDelta = size;
    t.anchoredPosition = offset;
    return go;
}

// A text the game writes (a count, a name, a time), which never takes taps; the placeholder shows
// until it does.
inline engine::Text* field(engine::GameObject* go, const std::string& placeholder, int fontSize, engine::Color color,
                           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto* t = go->AddComponent<engine::Text>();
    t->text = placeholder;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->raycastTarget = false;
    return t;
}

// A designed text, which never takes taps: it shows in the player's language, and again after every
// change of language. An empty one is a field the game fills.
inline engine::Text* label(engine::GameObject* go, const std::string& text, int fontSize, engine::Color color,
                           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto* t = field(go, text, fontSize, color, alignment);
    if (!text.empty()) go->AddComponent<LocalizationText>();
    return t;
}

// An object filling its parent.
inline engine::GameObject* stretched(const std::string& name, engine::GameObject* parent) {
    auto* go = engine::GameObject::Create(name, parent);
    auto& t = go->transform();
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.pivot = {0.5f, 0.5f};
    t.sizeDelta = {0, 0};
    t.anchoredPosition = {0, 0};
    return go;
}

inline engine::Image* paint(engine::GameObject* go, engine::Color color, bool takesTaps = true) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = takesTaps;
    return image;
}

// A sprite shown whole in the object's rect, taking no taps.
inline engine::Image* picture(engine::GameObject* go, const std::string& sprite) {
    auto* image = paint(go, kWhite, false);
    image->sprite = sprite;
    image->preserveAspect = true;
    return image;
}

// A coloured button with its caption in a child "Text".
inline engine::Button* button(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                              engine::Vector2 offset, engine::Vector2 size, engine::Color color,
                              const std::string& caption, int fontSize = 48) {
    auto* go = placed(name, parent, anchor, offset, size);
    auto* b = go->AddComponent<engine::Button>();
    b->targetGraphic = paint(go, color);
    label(stretched("Text", go), caption, fontSize, kWhite);
    return b;
}

// A list scrolled up and down inside `view` and clipped to it: the content, as wide as the view and
// `height` tall, hangs from its top edge.
inline engine::GameObject* verticalScrollList(engine::GameObject* view, float height) {
    paint(view, engine::Color::clear());
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* viewport = stretched("Viewport", view);
    paint(viewport, kWhite);
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* content = engine::GameObject::Create("Content", viewport);
    auto& ct = content->transform();
    ct.anchorMin = {0, 1};
    ct.anchorMax = {1, 1};
    ct.pivot = {0.5f, 1};
    ct.sizeDelta = {0, height};
    scroll->content = content;
    scroll->viewport = viewport;
    return content;
}

}  // namespace scene_parts
