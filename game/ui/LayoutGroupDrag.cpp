/*
 * Turns an up or down drag into sideways scrolling of the parent scroll view. OnBeginDrag records
 * the finger's and this object's positions, OnDrag picks the direction once and then moves the
 * content, and OnEndDrag makes the direction undecided again. LateUpdate repeats the placement
 * while an up or down drag lasts.
 */
#include "game/ui/LayoutGroupDrag.h"

#include <cmath>

#include "engine/canvas/Camera.h"
#include "engine/canvas/PointerEventData.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "game/ui/UIController.h"

namespace {
// Scroll speed per unit of finger movement in one step: a step of 0.02 up gives 200.
constexpr float kVelocityPerUnit = 10000;

std::string text(engine::Vector3 v) {
    return "(" + engine::ToText(v.x) + ", " + engine::ToText(v.y) + ", " + engine::ToText(v.z) + ")";
}
}  // namespace

engine::Vector3 LayoutGroupDrag::worldPoint(const engine::PointerEventData& eventData) const {
    const UIController* ui = UIController::instance();
    const engine::Vector3 screen{eventData.position.x, eventData.position.y, 0};
    return ui && ui->cameraUI ? ui->cameraUI->ScreenToWorldPoint(screen) : screen;
}

void LayoutGroupDrag::OnBeginDrag(engine::PointerEventData& eventData) {
    startPoint = worldPoint(eventData);
    prevPoint = startPoint;  // the first step's speed counts from where the finger went down
    vScroll = transform().position();
    engine::Log::Info("OnBeginDrag" + text(vScroll));
}

void LayoutGroupDrag::OnDrag(engine::PointerEventData& eventData) {
    dragPoint = worldPoint(eventData);
    // Decided once per drag. Equal distances, such as a first event with no movement, leave it at
    // -1 and the next event tries again.
    if (isHoriz == -1) {
        const float dx = std::fabs(startPoint.x - dragPoint.x);
        const float dy = std::fabs(startPoint.y - dragPoint.y);
        if (dx > dy) isHoriz = 1;
        if (dx < dy) isHoriz = 0;
    }
    if (isHoriz == 1) {
        prevPoint = dragPoint;
    } else if (isHoriz == 0) {
        if (auto* scroll = GetComponentInParent<engine::ScrollRect>())
            scroll->velocity = {kVelocityPerUnit * (dragPoint.y - prevPoint.y), 0};
        placeContent();
        prevPoint = dragPoint;
    }
}

void LayoutGroupDrag::placeContent() {
    auto* scroll = GetComponentInParent<engine::ScrollRect>();
    engine::GameObject* content = scroll ? scroll->content.get() : nullptr;
    // Measured from the start of the drag, not added to the last position, so repeated calls for
    // the same finger point give the same place.
    if (content) content->transform().setPosition({vScroll.x + (dragPoint.y - startPoint.y), vScroll.y, vScroll.z});
}

void LayoutGroupDrag::LateUpdate() {
    // Puts the content back under the finger after the frame's updates, as the velocity set in
    // OnDrag may have moved it.
    if (isHoriz == 0) placeContent();
}

void LayoutGroupDrag::OnEndDrag(engine::PointerEventData&) {
    isHoriz = -1;
    engine::Log::Info("OnEndDrag");
}
