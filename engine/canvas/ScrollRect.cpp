/*
 * Scrolls by writing the content's anchored position. A press zeroes the velocity, the start of a
 * drag records where finger and content were, and each drag step places the content from those
 * two. LateUpdate does the rest: with no drag running it springs or glides the content, during a
 * drag it measures the velocity that the glide will start with, and last it compares position and
 * bounds with the stored ones to raise onValueChanged. View, content and finger are all measured
 * in the view's local space, so they can be subtracted from each other.
 */
#include "engine/canvas/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/canvas/RectTransformUtility.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
float& at(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float at(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content pulled past its bounds by `over` shows: less and less the further it goes.
float rubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = over < 0 ? -1.0f : 1.0f;
    // In a view of 400, a pull of 100 gives 1 - 1 / 1.1375, about 0.121, so it shows as about 48.
    // However long the pull, the result only nears the view size.
    return (1 - (1 / ((std::abs(over) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

// A critically damped spring towards target, as the engine's SmoothDamp.
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // A zero time would divide by zero in the next step. dt must be above zero as well, which
    // LateUpdate checks before calling.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((target - current > 0) == (out > target)) {  // never overshoot
        out = target;
        speed = (out - target) / dt;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (auto* v = viewport.get()) return &v->transform();
    return &transform();
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    Rect r = viewRect()->rect();
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::contentBounds() const {
    auto* c = content.get();
    if (!c) return {};
    Vector3 corners[4];
    c->transform().GetWorldCorners(corners);
    RectTransform* viewSpace = viewRect();
    // The box starts inside out so that the first corner sets both ends. Taking all four corners
    // keeps it right when the content is rotated or mirrored.
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (auto& w : corners) {
        Vector2 p = viewSpace->InverseTransformPoint(w).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // content smaller than the view counts as the view's size, anchored at its pivot
    Bounds view = viewBounds();
    Vector2 pivot = c->transform().pivot;
    Bounds b{lo, hi};
    for (int axis = 0; axis < 2; ++axis) {
        float size = at(b.size(), axis), viewSize = at(view.size(), axis);
        float excess = viewSize - size;
        if (excess > 0) {
            // The added room is shared out by the pivot. Content 100 high in a view of 300 with
            // pivot y 1 has an excess of 200, so the centre drops by 100 and the top edge stays
            // where it was.
            float centre = (at(b.min, axis) + at(b.max, axis)) / 2 - excess * (at(pivot, axis) - 0.5f);
            at(b.min, axis) = centre - viewSize / 2;
            at(b.max, axis) = centre + viewSize / 2;
        }
    }
    return b;
}

// Returns the shift that closes the gap left between content and view once the content has moved
// by delta. With a view from 0 to 100 and content from 0 to 300, a delta.x of 20 opens a gap at
// the left, so offset.x is -20. An axis that does not scroll gets no correction.
Vector2 ScrollRect::calculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Bounds view = viewBounds(), b = contentBounds();
    if (horizontal) {
        float lo = b.min.x + delta.x, hi = b.max.x + delta.x;
        if (lo > view.min.x)
            offset.x = view.min.x - lo;
        else if (hi < view.max.x)
            offset.x = view.max.x - hi;
    }
    if (vertical) {
        float lo = b.min.y + delta.y, hi = b.max.y + delta.y;
        if (hi < view.max.y)
            offset.y = view.max.y - hi;
        else if (lo > view.min.y)
            offset.y = view.min.y - lo;
    }
    return offset;
}

void ScrollRect::setContentAnchoredPosition(Vector2 position) {
    auto* c = content.get();
    if (!c) return;
    auto& t = c->transform();
    if (!horizontal) position.x = t.anchoredPosition.x;
    if (!vertical) position.y = t.anchoredPosition.y;
    t.anchoredPosition = position;
}

float ScrollRect::normalizedPosition(int axis) const {
    if (!content) return 0;
    Bounds view = viewBounds(), b = contentBounds();
    float hidden = at(b.size(), axis) - at(view.size(), axis);
    // With nothing hidden the division would be by about zero, so the answer is one end or the
    // other.
    if (hidden <= 0.001f) return at(view.min, axis) > at(b.min, axis) ? 1.0f : 0.0f;
    // A view from 0 to 100 over content from -50 to 250 hides 200, which gives 50 / 200 = 0.25.
    return (at(view.min, axis) - at(b.min, axis)) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const {
    return normalizedPosition(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return normalizedPosition(1);
}

void ScrollRect::setNormalizedPosition(float value, int axis) {
    auto* c = content.get();
    if (!c || std::isnan(value)) return;
    Bounds view = viewBounds(), b = contentBounds();
    float hidden = at(b.size(), axis) - at(view.size(), axis);
    // The inverse of normalizedPosition: with 200 hidden and the view starting at 0, a value of
    // 0.25 wants the content to start at -50. The value is not clamped here.
    float wantedMin = at(view.min, axis) - value * hidden;
    auto& t = c->transform();
    Vector2 pos = t.anchoredPosition;
    float next = at(pos, axis) + wantedMin - at(b.min, axis);
    // Setting the position it already has must not stop a glide, so tiny differences are dropped.
    // A real move stops this axis, and LateUpdate reports it later.
    if (std::abs(at(pos, axis) - next) > 0.01f) {
        at(pos, axis) = next;
        t.anchoredPosition = pos;
        at(velocity, axis) = 0;
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != 0) return;
    velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != 0 || !content) return;
    Vector2 local;
    // from where the finger went down, so the content follows it exactly, threshold included
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), eventData.pressPosition,
                                                                  nullptr, local))
        return;
    pointerStartLocal_ = local;
    contentStartPosition_ = content->transform().anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != 0 || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), eventData.position, nullptr,
                                                                  local))
        return;
    // Measured from the start of the drag, not from the last step, so the rubber band's shortening
    // does not build up.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = calculateOffset(position - content->transform().anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds view = viewBounds();
        // The position is now at the edge and offset points back inside, so subtracting lets the
        // content hang past the edge by the shortened amount.
        if (offset.x != 0) position.x -= rubberDelta(offset.x, view.size().x);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, view.size().y);
    }
    setContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != 0) return;
    dragging_ = false;
}

void ScrollRect::OnEnable() {
    // Recording the present state keeps the first LateUpdate from reporting a change when nothing
    // has moved since.
    if (auto* c = content.get()) prevPosition_ = c->transform().anchoredPosition;
    prevViewBounds_ = viewBounds();
    prevContentBounds_ = contentBounds();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {0, 0};
}

void ScrollRect::LateUpdate() {
    auto* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // The velocity is a division by dt, so a frame without time is skipped and any change is
    // reported in a later one.
    if (dt <= 0) return;
    auto& t = c->transform();
    Vector2 offset = calculateOffset({0, 0});
    if (!dragging_ && (offset != Vector2{0, 0} || velocity != Vector2{0, 0})) {
        Vector2 position = t.anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && at(offset, axis) != 0) {
                float speed = at(velocity, axis);
                at(position, axis) =
                    smoothDamp(at(t.anchoredPosition, axis), at(t.anchoredPosition, axis) + at(offset, axis),
                               speed, elasticity, dt);
                // The spring only creeps towards zero speed, so a slow enough one counts as
                // stopped.
                if (std::abs(speed) < 1) speed = 0;
                at(velocity, axis) = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at 0.135, a velocity
                // of 1000 falls to 135 after one second.
                at(velocity, axis) *= std::pow(decelerationRate, dt);
                if (std::abs(at(velocity, axis)) < 1) at(velocity, axis) = 0;
                at(position, axis) += at(velocity, axis) * dt;
            } else {
                at(velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += calculateOffset(position - t.anchoredPosition);
        setContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
        // Must come before prevPosition_ is updated below, or the movement would read as zero.
        // Blending evens out jumps between frames: at a dt of 0.02 the velocity goes a fifth of
        // the way to the new reading.
        Vector2 now = (t.anchoredPosition - prevPosition_) / dt;
        velocity = Vector2::Lerp(velocity, now, std::min(1.0f, dt * 10));
    }
    Bounds view = viewBounds(), b = contentBounds();
    if (t.anchoredPosition != prevPosition_ || !(view == prevViewBounds_) || !(b == prevContentBounds_)) {
        // Stored before the event is raised, so a move made by a handler is noticed in the next
        // frame.
        prevPosition_ = t.anchoredPosition;
        prevViewBounds_ = view;
        prevContentBounds_ = b;
        onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace engine
