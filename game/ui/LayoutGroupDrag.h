#pragma once
#include "engine/canvas/IBeginDragHandler.h"
#include "engine/canvas/IDragHandler.h"
#include "engine/canvas/IEndDragHandler.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// Inside a sideways scroll view: a drag that starts up or down scrolls the view sideways, by as much
// as the finger went up or down; a sideways one is left alone.
class LayoutGroupDrag : public engine::Behaviour,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    engine::Vector3 startPoint, dragPoint, prevPoint;
    int isHoriz = -1;  // -1 undecided, 1 sideways, 0 up and down
    engine::Vector3 vScroll;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void LateUpdate() override;

private:
    engine::Vector3 worldPoint(const engine::PointerEventData& eventData) const;
    void placeContent();
};
