#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/canvas/PointerEventData.h"
#include "engine/canvas/RaycastResult.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

// Routes the primary pointer (engine::Input's button 0) to the canvas UI, once a frame in the input
// step, before Update:
// - what the pointer is over is the topmost graphic under it that takes taps (raycastTarget, enabled,
//   in an active hierarchy, in a layer with a GraphicRaycaster, not under a canvas group that lets taps
//   through, inside its masks); layers by sort order, then hierarchy order, later siblings on top;
// - an event goes to the first object, from that one up through its parents, with an enabled
//   component that handles its kind; every such component on that object gets it;
// - down: IPointerDownHandler (the press then belongs to that object, or to the click handler when
//   nothing takes the down); the object that would take a drag gets IInitializePotentialDragHandler;
// - moving past pixelDragThreshold from the press: IBeginDragHandler, then IDragHandler each step, on
//   the drag handler found at the press; a press that becomes a drag is no longer a tap;
// - up: IPointerUpHandler on the press's object, then IPointerClickHandler when the pointer came up
//   over the same click handler it went down on, then IEndDragHandler when a drag ran.
// A press also moves the selection: pressing a control selects it, pressing anything else clears it.
class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The running App's event system, made on first use (every canvas makes sure of it).
    static EventSystem* current();

    int pixelDragThreshold = 10;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    // A canvas element that takes taps is under the pointer.
    bool IsPointerOverGameObject() const;
    // What takes taps at a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;

    // The press in progress, if the pointer is down.
    const PointerEventData* currentPointer() const { return press_ ? &*press_ : nullptr; }

    // Device side: typed characters (UTF-8) for the input field that has the focus.
    void TypeText(std::string_view text);

    // One frame's pointer step; the frame hook runs it.
    void Process();

private:
    void press(Vector2 pos, const RaycastResult& hit);
    void move(Vector2 pos, const RaycastResult& hit);
    void release(Vector2 pos, const RaycastResult& hit);
    void deselectIfSelectionChanged(GameObject* over);

    std::optional<PointerEventData> press_;
    Vector2 lastDragPosition_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    int hook_ = 0;
};

}  // namespace engine
