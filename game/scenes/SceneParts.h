#pragma once
#include <string>

#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"

// Small pieces the scene builders share.
namespace scene_parts {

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

// A text that never takes taps.
inline engine::Text* label(engine::GameObject* go, const std::string& text, int fontSize, engine::Color color,
                           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->raycastTarget = false;
    return t;
}

}  // namespace scene_parts
