#pragma once
#include "engine/canvas/IBeginDragHandler.h"
#include "engine/canvas/IDragHandler.h"
#include "engine/canvas/IEndDragHandler.h"
#include "engine/canvas/IInitializePotentialDragHandler.h"
#include "engine/canvas/UiEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

// A scroll view: a drag on it (that no child takes) moves its content within the viewport; released, the
// content glides on with its velocity, slowing down, and comes back inside the bounds. The content is
// a child of the viewport; the viewport defaults to the scroll view's own object.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType {
        Unrestricted,  // no bounds
        Elastic,       // may be pulled past the bounds, springs back
        Clamped,       // never leaves the bounds
    };

    Ref<GameObject> content;
    Ref<GameObject> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds of the spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity kept after one second
    Vector2 velocity;                 // units a second
    UiEvent<Vector2> onValueChanged;  // the normalized position, when the content moved

    // 0 shows the left (bottom) edge of the content, 1 the right (top) edge.
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void setHorizontalNormalizedPosition(float v) { setNormalizedPosition(v, 0); }
    void setVerticalNormalizedPosition(float v) { setNormalizedPosition(v, 1); }
    void setNormalizedPosition(Vector2 v) {
        setNormalizedPosition(v.x, 0);
        setNormalizedPosition(v.y, 1);
    }
    void StopMovement() { velocity = {0, 0}; }
    bool isDragging() const { return dragging_; }

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    RectTransform* viewRect() const;
    Bounds viewBounds() const;
    Bounds contentBounds() const;  // in the viewport's space, at least as large as the viewport
    Vector2 calculateOffset(Vector2 delta) const;
    void setContentAnchoredPosition(Vector2 position);
    void setNormalizedPosition(float value, int axis);
    float normalizedPosition(int axis) const;

    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Bounds prevContentBounds_, prevViewBounds_;
    bool dragging_ = false;
};

}  // namespace engine
