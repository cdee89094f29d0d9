/*
 * Sizes and places children along one axis at a time, by one of two rules: along the group's
 * direction they share the room one after another, across it each has the whole inner extent to
 * itself. childSizes reads one child, totals combines them for the parent's layout, and
 * setChildrenAlongAxis uses both to spread the room. Both passes rely on vertical_ to tell which
 * rule applies to an axis.
 */
#include "engine/canvas/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/canvas/LayoutUtility.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::childSizes(const RectTransform& child,
                                                                                   int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s;
    if (!control) {
        // An uncontrolled child can neither shrink nor grow, so its minimum and preferred sizes
        // are both its present size.
        s.min = s.preferred = axis == 0 ? child.sizeDelta.x : child.sizeDelta.y;
    } else {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::totals(int axis) const {
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // True for the width of a row and the height of a column.
    bool alongMain = (axis == 1) == vertical_;
    Sizes t;
    auto children = rectChildren();
    for (auto* ch : children) {
        Sizes s = childSizes(*ch, axis);
        if (alongMain) {
            t.min += s.min + spacing;
            t.preferred += s.preferred + spacing;
            t.flexible += s.flexible;
        } else {
            t.min = std::max(t.min, s.min);
            t.preferred = std::max(t.preferred, s.preferred);
            t.flexible = std::max(t.flexible, s.flexible);
        }
    }
    // Each child added a gap, but the last has none after it: three children of 50 with spacing 10
    // sum to 180 and need 170.
    if (alongMain && !children.empty()) {
        t.min -= spacing;
        t.preferred -= spacing;
    }
    t.preferred = std::max(t.min, t.preferred);
    t.min += pad;
    t.preferred += pad;
    return t;
}

void HorizontalOrVerticalLayoutGroup::setChildrenAlongAxis(int axis) {
    Vector2 rectSize = transform().size();
    float size = axis == 0 ? rectSize.x : rectSize.y;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float align = alignmentOnAxis(axis);
    auto children = rectChildren();
    bool alongMain = (axis == 1) == vertical_;
    if (!alongMain) {
        float inner = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (auto* ch : children) {
            Sizes s = childSizes(*ch, axis);
            // With inner room 180, minimum 50 and preferred 100, an inflexible child gets 100 and
            // a flexible one 180. A minimum above the inner room wins, and the child overflows.
            float required = Mathf::Clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            float start = startOffset(axis, required);
            if (control) {
                setChildAlongAxis(*ch, axis, start, required);
            } else {
                float own = axis == 0 ? ch->sizeDelta.x : ch->sizeDelta.y;
                setChildAlongAxis(*ch, axis, start + (required - own) * align);
            }
        }
        return;
    }
    Sizes t = totals(axis);
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0;
    float surplus = size - t.preferred;
    if (surplus > 0) {
        // Nobody takes the surplus, so the whole block is aligned in it. The padding comes off
        // because startOffset adds it again.
        if (t.flexible == 0)
            pos = startOffset(axis, t.preferred - static_cast<float>(axis == 0 ? padding.horizontal()
                                                                               : padding.vertical()));
        else
            flexibleMultiplier = surplus / t.flexible;
    }
    // Between minimum and preferred, all children shrink by the same fraction: minimum 100,
    // preferred 200 and size 150 give 0.5. Equal totals would divide by zero, so they are handled
    // apart.
    float minMaxLerp = t.min == t.preferred ? 0 : Mathf::Clamp01((size - t.min) / (t.preferred - t.min));
    for (auto* ch : children) {
        Sizes s = childSizes(*ch, axis);
        float childSize =
            Mathf::LerpUnclamped(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
        if (control) {
            setChildAlongAxis(*ch, axis, pos, childSize);
        } else {
            float own = axis == 0 ? ch->sizeDelta.x : ch->sizeDelta.y;
            setChildAlongAxis(*ch, axis, pos + (childSize - own) * align);
        }
        // Advances by the slot and not by the child's own size, so an uncontrolled child leaves
        // the rest of its slot empty.
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::hashSettings(std::size_t& h) const {
    mix(h, spacing);
    // One bit for each flag, so no two combinations mix in the same number.
    mix(h, (childForceExpandWidth ? 1 : 0) | (childForceExpandHeight ? 2 : 0) | (childControlWidth ? 4 : 0) |
               (childControlHeight ? 8 : 0) | (vertical_ ? 16 : 0));
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    // Widths go first because a child's height can depend on its width, as with a flexible grid.
    setChildrenAlongAxis(0);
    setChildrenAlongAxis(1);
}

}  // namespace engine
