/*
 * Decides when a group has to place its children again and supplies the geometry its subclasses
 * place them with. Refresh compares a hash of the layout inputs with the one stored after the last
 * placing and calls SetLayout only when they differ. Subclasses get the children from
 * rectChildren, a starting point from startOffset, and write results through setChildAlongAxis.
 */
#include "engine/canvas/LayoutGroup.h"

#include <cstdint>
#include <cstring>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/LayoutUtility.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
float& at(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

void LayoutGroup::Awake() {
    Canvas::EnsureFrameUpdates();
}

void LayoutGroup::mix(std::size_t& h, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    // The running hash feeds back into itself, so order counts: the same children in another order
    // give another signature.
    h ^= bits + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

std::size_t LayoutGroup::signature() const {
    std::size_t h = 0x51ed;
    Vector2 size = transform().size();
    mix(h, size.x);
    mix(h, size.y);
    mix(h, padding.left);
    mix(h, padding.right);
    mix(h, padding.top);
    mix(h, padding.bottom);
    mix(h, static_cast<int>(childAlignment));
    hashSettings(h);
    for (auto* ch : rectChildren()) {
        std::uint64_t id = ch->gameObject()->GetInstanceID();
        // A float holds whole numbers exactly up to 24 bits, so the id is mixed in two parts.
        mix(h, static_cast<float>(id & 0xffffff));
        mix(h, static_cast<float>(id >> 24));
        // anchoredPosition is left out on purpose of the rule that moving a child does not trigger
        // a new layout.
        for (Vector2 v : {ch->sizeDelta, ch->anchorMin, ch->anchorMax, ch->pivot}) {
            mix(h, v.x);
            mix(h, v.y);
        }
        for (int axis = 0; axis < 2; ++axis) {
            if (!readsChildSizes(axis)) continue;
            mix(h, LayoutUtility::GetMinSize(*ch, axis));
            mix(h, LayoutUtility::GetPreferredSize(*ch, axis));
            mix(h, LayoutUtility::GetFlexibleSize(*ch, axis));
        }
    }
    // 0 is kept for "not laid out yet".
    return h == 0 ? 1 : h;
}

void LayoutGroup::Refresh(bool force) {
    if (!force && laidOut_ != 0 && signature() == laidOut_) return;
    SetLayout();
    laidOut_ = signature();  // taken after placing: placing sets the children's anchors and sizes
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    const std::uint64_t version = App::current().hierarchyVersion();
    // The list is rebuilt only when the hierarchy version moves, which spares a component search
    // per child on every call.
    if (candidates_.version != version) {
        candidates_.list.clear();
        for (auto& ch : gameObject()->children())
            if (ch->activeInHierarchy())
                candidates_.list.emplace_back(&ch->transform(), LayoutUtility::GetLayoutElement(ch->transform()));
        candidates_.version = version;
    }
    std::vector<RectTransform*> out;
    out.reserve(candidates_.list.size());
    for (auto [rect, element] : candidates_.list)
        if (!(element && element->ignoreLayout)) out.push_back(rect);
    return out;
}

float LayoutGroup::alignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    // Reads the anchor as a 3 by 3 table, row by row: value 5 gives 1 across and 0.5 down.
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::startOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding +
                     static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    Vector2 size = transform().size();
    float available = axis == 0 ? size.x : size.y;
    // Width 300, padding 10 on each side and content 200 leave 80; centred, the content starts at
    // 10 + 40 = 50. Content that is too large makes this negative and, unless aligned to the
    // start, begins before the padding.
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * alignmentOnAxis(axis);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos) {
    setChildAlongAxis(child, axis, pos, at(child.sizeDelta, axis));
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // With both anchors on one point, sizeDelta is the child's actual size.
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    at(child.sizeDelta, axis) = size;
    // Local y runs upwards while pos counts down from the top: pos 20, size 100 and pivot 0.5 give
    // -70.
    at(child.anchoredPosition, axis) =
        axis == 0 ? pos + size * child.pivot.x : -pos - size * (1 - child.pivot.y);
}

}  // namespace engine
