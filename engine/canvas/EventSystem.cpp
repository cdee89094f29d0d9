/*
 * Turns the frame's pointer state into handler calls on canvas objects. Each Process step searches
 * the draw order from the top, then runs press, move and release in that order on press_, the one
 * press in progress. Press picks the objects that own the press and a possible drag, move may turn
 * the press into a drag, and release ends it. Objects are held through Ref and checked again
 * between calls, since a handler may destroy them.
 */
#include "engine/canvas/EventSystem.h"

#include <exception>
#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/IBeginDragHandler.h"
#include "engine/canvas/IDragHandler.h"
#include "engine/canvas/IEndDragHandler.h"
#include "engine/canvas/IInitializePotentialDragHandler.h"
#include "engine/canvas/IPointerClickHandler.h"
#include "engine/canvas/IPointerDownHandler.h"
#include "engine/canvas/IPointerUpHandler.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {
// Runs after the engine's input step (order -100), which reads the device events of the frame.
constexpr int kHookOrder = -50;

// A component that is not a Behaviour has no enabled flag to ask, so only its object's active
// state counts.
bool canHandle(const Component* c) {
    if (c->destroyPending()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
    return c->gameObject()->activeInHierarchy();
}

template <class H>
bool hasHandler(const GameObject* go) {
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && canHandle(c.get())) return true;
    return false;
}

// The first object from go up that handles H.
template <class H>
GameObject* handlerOf(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        if (hasHandler<H>(g)) return g;
    return nullptr;
}

// Sends the event to every component of go that handles it; a handler that throws is logged, and the
// others still run.
template <class H, class F>
bool execute(GameObject* go, F&& call) {
    if (!go) return false;
    // Refs are collected first because a handler may add or remove components on go while the
    // calls run; each one is checked again just before its own call.
    std::vector<Ref<Component>> list;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get())) list.emplace_back(c.get());
    bool handled = false;
    for (auto& r : list) {
        Component* c = r.get();
        if (!c || !canHandle(c)) continue;
        // Set before the call, so a handler that throws still counts as having handled the event.
        handled = true;
        try {
            call(*dynamic_cast<H*>(c));
        } catch (const std::exception& e) {
            Log::Error("EventSystem: a pointer handler on " + go->name() + " failed: " + e.what());
        } catch (...) {
            Log::Error("EventSystem: a pointer handler on " + go->name() + " failed");
        }
    }
    return handled;
}

Selectable* selectableOn(GameObject* go) {
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && canHandle(s)) return s;
    return nullptr;
}
}  // namespace

EventSystem::EventSystem() {
    Input::mousePosition();  // the engine's input state first, so its step runs before ours
    hook_ = App::current().addFrameHook(
        FrameStage::Input, [this] { Process(); }, kHookOrder);
}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
    return &App::statics<EventSystem>();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 pos) const {
    std::vector<RaycastResult> out;
    auto items = Canvas::DrawOrder();
    const Canvas* layer = nullptr;  // a layer's items come together: its raycaster is looked up once
    bool layerTakesTaps = false;
    // Backwards, because later items draw on top: the first hit is the topmost.
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        const auto& item = items[static_cast<std::size_t>(i)];
        Graphic* g = item.graphic;
        if (!g->raycastTarget || !item.blocksRaycasts) continue;
        if (item.layer != layer) {
            layer = item.layer;
            auto* raycaster = layer->gameObject()->GetComponent<GraphicRaycaster>();
            layerTakesTaps = raycaster && raycaster->enabled();
        }
        if (!layerTakesTaps) continue;
        if (item.clipped && !item.clipRect.Contains(pos)) continue;
        if (!g->ContainsScreenPoint(pos)) continue;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.graphic = g;
        r.canvas = item.layer;
        r.screenPosition = pos;
        r.sortingOrder = item.layer->sortingOrder;
        // The index in the draw order, so higher is nearer the viewer: of 5 items the top one has
        // depth 4.
        r.depth = i;
        out.push_back(r);
    }
    return out;
}

bool EventSystem::IsPointerOverGameObject() const {
    return !RaycastAll(Input::mousePosition()).empty();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selecting_) return;  // a select handler selecting again would loop
    if (selected_.get() == go) return;
    selecting_ = true;
    if (auto* old = selectableOn(selected_.get())) old->OnDeselect();
    // Changes between the two calls, so OnDeselect still sees the old selection and OnSelect the
    // new one.
    selected_ = go;
    if (auto* now = selectableOn(go)) now->OnSelect();
    selecting_ = false;
}

// Only clears; it never selects the new control. Pressing a label inside the selected control
// finds that control on the way up and keeps the selection, while a press on nothing gives null
// and clears it.
void EventSystem::deselectIfSelectionChanged(GameObject* over) {
    GameObject* selectable = nullptr;
    for (GameObject* g = over; g && !selectable; g = g->parent())
        if (selectableOn(g)) selectable = g;
    if (selectable != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::TypeText(std::string_view text) {
    if (auto* field = selected_ ? selected_->GetComponent<InputField>() : nullptr;
        field && field->isFocused())
        field->AppendText(text);
}

void EventSystem::Process() {
    bool down = Input::GetMouseButtonDown(0);
    bool up = Input::GetMouseButtonUp(0);
    if (!down && !up && !press_) return;  // nothing to route: spare the scene walk
    Vector2 pos = Input::mousePosition();
    auto hits = RaycastAll(pos);
    RaycastResult hit = hits.empty() ? RaycastResult{} : hits.front();
    // A second down during a press is ignored. When down and up are both set in one frame all
    // three steps run, so a quick tap can still click.
    if (down && !press_) press(pos, hit);
    if (press_) move(pos, hit);
    if (up && press_) release(pos, hit);
}

void EventSystem::press(Vector2 pos, const RaycastResult& hit) {
    PointerEventData e;
    e.position = pos;
    e.pressPosition = pos;
    e.pointerCurrentRaycast = hit;
    e.pointerPressRaycast = hit;
    e.pointerEnter = hit.gameObject;
    e.eligibleForClick = true;
    // Stored before the handlers run: they are handed this very event, and currentPointer()
    // already shows it.
    press_ = e;
    lastDragPosition_ = pos;
    GameObject* over = hit.gameObject.get();
    deselectIfSelectionChanged(over);
    // The click handler stands in only when nothing takes the down. Whichever object is chosen,
    // release sends a click only if it is also the click handler under the pointer then.
    GameObject* pressed = handlerOf<IPointerDownHandler>(over);
    if (pressed)
        execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(*press_); });
    else
        pressed = handlerOf<IPointerClickHandler>(over);
    press_->pointerPress = pressed;
    press_->rawPointerPress = over;
    press_->clickTime = Time::unscaledTime();
    // Looked up apart from the press's object, so a control can hold the press while a parent
    // around it waits to drag.
    GameObject* drag = handlerOf<IDragHandler>(over);
    press_->pointerDrag = drag;
    if (drag)
        execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(*press_); });
}

void EventSystem::move(Vector2 pos, const RaycastResult& hit) {
    PointerEventData& e = *press_;
    e.position = pos;
    e.pointerCurrentRaycast = hit;
    e.pointerEnter = hit.gameObject;
    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    if (!e.dragging) {
        // Measured from the press point, not the last frame, so slow moves add up. With the
        // default 10, a move of (6, 8) is exactly 10 and starts the drag; (6, 7), about 9.2, does
        // not.
        if (e.useDragThreshold &&
            Vector2::Distance(pos, e.pressPosition) < static_cast<float>(pixelDragThreshold))
            return;
        e.delta = pos - lastDragPosition_;
        e.dragging = true;
        e.eligibleForClick = false;  // a drag is not a tap
        // A drag on another object takes the press away from its holder, which gets its up now;
        // clearing pointerPress keeps release from sending a second one. A drag handler that holds
        // the press itself gets its up at release.
        if (e.pointerPress && e.pointerPress.get() != drag) {
            execute<IPointerUpHandler>(e.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.pointerPress = nullptr;
            e.rawPointerPress = nullptr;
        }
        execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(*press_); });
    }
    // OnBeginDrag may have cleared pointerDrag or destroyed its object, so it is read afresh.
    if (!press_ || !press_->pointerDrag) return;
    // On the step that starts a drag the last position is still the press point, so the first
    // OnDrag carries the whole way: pressed at x 100 and now at 112, it gets 12.
    Vector2 delta = pos - lastDragPosition_;
    if (delta.x == 0 && delta.y == 0) return;
    press_->delta = delta;
    lastDragPosition_ = pos;
    execute<IDragHandler>(press_->pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(*press_); });
}

void EventSystem::release(Vector2 pos, const RaycastResult& hit) {
    PointerEventData e = *press_;
    // Cleared before the handlers run, so currentPointer() is already null inside them; they work
    // on the copy.
    press_.reset();
    e.position = pos;
    e.delta = {0, 0};
    e.pointerCurrentRaycast = hit;
    e.pointerEnter = hit.gameObject;
    if (e.pointerPress)
        execute<IPointerUpHandler>(e.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* clickHandler = handlerOf<IPointerClickHandler>(hit.gameObject.get());
    // pointerPress is tested again because OnPointerUp may have destroyed its object, and two
    // nulls would otherwise compare equal.
    if (e.eligibleForClick && e.pointerPress && e.pointerPress.get() == clickHandler) {
        e.clickCount = 1;
        execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging && e.pointerDrag)
        execute<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
}

}  // namespace engine
