/*
 * Answers how much room an object wants on an axis, from its layout element, its layout group and
 * its graphics. A group's answer may ask for its children's sizes through these same functions, so
 * one call can run down a whole nested layout. Nothing is stored, so each call sees the current
 * settings.
 */
#include "engine/canvas/LayoutUtility.h"

#include <algorithm>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
// The first enabled element counts and later ones are ignored; one awaiting destruction no longer
// has a say.
const LayoutElement* elementOf(const GameObject* go) {
    for (auto& c : go->components())
        if (auto* e = dynamic_cast<const LayoutElement*>(c.get()); e && e->enabled() && !e->destroyPending())
            return e;
    return nullptr;
}
const LayoutGroup* groupOf(const GameObject* go) {
    for (auto& c : go->components())
        if (auto* g = dynamic_cast<const LayoutGroup*>(c.get()); g && g->enabled() && !g->destroyPending())
            return g;
    return nullptr;
}

enum class Kind { Min, Preferred, Flexible };

float sizeOf(const RectTransform& rect, int axis, Kind kind) {
    const GameObject* go = rect.gameObject();
    if (const auto* e = elementOf(go)) {
        float v = kind == Kind::Min         ? (axis == 0 ? e->minWidth : e->minHeight)
                  : kind == Kind::Preferred ? (axis == 0 ? e->preferredWidth : e->preferredHeight)
                                            : (axis == 0 ? e->flexibleWidth : e->flexibleHeight);
        // Zero is a real override, and it hides whatever the group or graphics would ask for. A
        // negative value falls through to them for this one size only.
        if (v >= 0) return v;
    }
    float v = 0;
    if (const auto* g = groupOf(go))
        v = kind == Kind::Min         ? g->minSize(axis)
            : kind == Kind::Preferred ? g->preferredSize(axis)
                                      : g->flexibleSize(axis);
    // Graphics ask only for a preferred size, and the largest request wins: a group wanting 80 and
    // a picture wanting 120 give 120.
    if (kind == Kind::Preferred)
        for (auto& c : go->components())
            if (auto* gr = dynamic_cast<const Graphic*>(c.get());
                gr && gr->enabled() && !gr->destroyPending()) {
                Vector2 p = gr->preferredSize();
                v = std::max(v, axis == 0 ? p.x : p.y);
            }
    return v;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return sizeOf(rect, axis, Kind::Min);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // An element may set a minimum of 100 and a preferred size of 60; the result is then 100, so
    // callers can count on preferred never being below minimum.
    return std::max(GetMinSize(rect, axis), sizeOf(rect, axis, Kind::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return sizeOf(rect, axis, Kind::Flexible);
}

const LayoutElement* LayoutUtility::GetLayoutElement(const RectTransform& rect) {
    return elementOf(rect.gameObject());
}

// Applies the same test as LayoutGroup::rectChildren, but reads it afresh for one object.
bool LayoutUtility::TakesPartInLayout(const RectTransform& rect) {
    const GameObject* go = rect.gameObject();
    if (!go->activeInHierarchy()) return false;
    const auto* e = elementOf(go);
    return !(e && e->ignoreLayout);
}

}  // namespace engine
