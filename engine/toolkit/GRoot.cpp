/*
 * Scales the toolkit's root to the screen and turns the pointer's state into touch, drag and click
 * events. The first inst() call creates the root and registers two frame hooks: one refits the
 * scale at frame start, the other runs ProcessInput. A press records its chain of objects, and
 * later moves and the release work from that record. Chains hold Refs, so listeners may dispose
 * objects between the steps.
 */
#include "engine/toolkit/GRoot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/toolkit/GButton.h"
#include "engine/toolkit/GList.h"
#include "engine/toolkit/Stage.h"

namespace engine {
namespace {

// Runs after the canvas event system (order -50) in the input step.
constexpr int kInputHookOrder = -40;

struct State {
    GRoot* root = nullptr;  // owned with every other toolkit object
    int hooks[2] = {0, 0};
};
State& s() {
    return App::statics<State>();
}

// One context serves the whole chain, so a stop made by one listener ends the walk; only the
// sender changes from object to object, while the initiator stays the deepest one.
template <class F>
void bubble(const std::vector<Ref<GObject>>& chain, Vector2 position, F&& call) {
    EventContext context;
    context.initiator = chain.empty() ? nullptr : chain.front().get();
    context.inputPosition = position;
    for (auto& ref : chain) {
        GObject* o = ref.get();
        if (!o) continue;  // a listener below disposed it
        context.sender = o;
        call(o, context);
        if (context.propagationStopped) return;
    }
}

// The path is fixed before any listener runs, so reparenting during the event does not change who
// hears it.
std::vector<Ref<GObject>> chainOf(GObject* o) {
    std::vector<Ref<GObject>> chain;
    for (; o; o = o->parent()) chain.emplace_back(o);
    return chain;
}

}  // namespace

GRoot::GRoot() {
    isRoot_ = true;
    name = "GRoot";
}

GRoot& GRoot::inst() {
    State& st = s();
    if (!st.root) {
        st.root = GObject::Create<GRoot>();
        st.root->applyScale();
        Input::mousePosition();  // the engine's input state first, so its step runs before ours
        App& app = App::current();
        // The hooks look the root up again each time they run instead of capturing a pointer to
        // it.
        st.hooks[0] = app.addFrameHook(FrameStage::FrameStart, [] {
            if (GRoot* r = s().root) r->applyScale();
        });
        st.hooks[1] = app.addFrameHook(
            FrameStage::Input,
            [] {
                if (GRoot* r = s().root) r->ProcessInput();
            },
            kInputHookOrder);
    }
    return *st.root;
}

float GRoot::contentScaleFactor() {
    return inst().factor_;
}

void GRoot::SetContentScaleFactor(int designWidth, int designHeight, ScreenMatchMode mode) {
    designWidth_ = std::max(0, designWidth);
    designHeight_ = std::max(0, designHeight);
    mode_ = mode;
    fixedFactor_ = 0;
    // No real screen has this width, so applyScale gets past its unchanged-screen check and uses
    // the new settings at once.
    screenWidth_ = -1;
    applyScale();
}

void GRoot::SetContentScaleFactor(float factor) {
    // Zero, negative, infinite and NaN factors become 1, which keeps the divisions in applyScale
    // valid.
    fixedFactor_ = factor > 0 && std::isfinite(factor) ? factor : 1.0f;
    designWidth_ = designHeight_ = 0;
    screenWidth_ = -1;
    applyScale();
}

void GRoot::applyScale() {
    int sw = Screen::width(), sh = Screen::height();
    if (sw == screenWidth_ && sh == screenHeight_) return;
    screenWidth_ = sw;
    screenHeight_ = sh;
    float factor = 1;
    if (fixedFactor_ > 0) {
        factor = fixedFactor_;
    } else if (designWidth_ > 0 && designHeight_ > 0 && sw > 0 && sh > 0) {
        float byWidth = static_cast<float>(sw) / static_cast<float>(designWidth_);
        float byHeight = static_cast<float>(sh) / static_cast<float>(designHeight_);
        // A 1000x500 design on a 2000x1500 screen has ratios 2 and 3; the smaller, 2, makes the
        // root 1000x750, so the whole design fits with height to spare.
        factor = mode_ == ScreenMatchMode::MatchWidth    ? byWidth
                 : mode_ == ScreenMatchMode::MatchHeight ? byHeight
                                                         : std::min(byWidth, byHeight);
    }
    factor_ = factor;
    SetScale(factor, factor);
    SetSize(static_cast<float>(std::max(0, sw)) / factor, static_cast<float>(std::max(0, sh)) / factor);
}

Vector2 GRoot::StagePoint(Vector2 inputPosition) {
    return {inputPosition.x, static_cast<float>(Screen::height()) - inputPosition.y};
}

GObject* GRoot::ObjectAt(Vector2 stagePoint) {
    GObject* hit = HitTest(stagePoint);
    // A hit on the root itself counts as nothing, so a press there starts an empty chain.
    return hit == this ? nullptr : hit;
}

GObject* GRoot::touchTarget() {
    return ObjectAt(StagePoint(Input::mousePosition()));
}

void GRoot::ProcessInput() {
    bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    if (!down && !up && !pressed_) return;
    Vector2 position = StagePoint(Input::mousePosition());
    Stage& stage = Stage::inst();
    auto stageEvent = [&](EventListener& listener) {
        EventContext context;
        context.inputPosition = position;
        listener.Call(context);
    };
    // A finger that moved before it came up moves first.
    if (pressed_ && !down && !(position == lastPosition_)) moved(position);
    // A press and release in the same frame run both this block and the release below, so a quick
    // tap still clicks.
    if (down) {
        pressed_ = true;
        dragged_ = false;
        pressPosition_ = lastPosition_ = position;
        stage.touchPosition = position;
        stage.touching = true;
        pressChain_ = chainOf(ObjectAt(position));
        dragCandidate_ = nullptr;
        // The chain runs from the deepest object up, so the innermost draggable one wins.
        for (auto& ref : pressChain_)
            if (GObject* o = ref.get(); o && o->draggable()) {
                dragCandidate_ = o;
                dragStartXY_ = o->xy();
                break;
            }
        bubble(pressChain_, position, [](GObject* o, EventContext& c) { o->onTouchBegin.Call(c); });
        stageEvent(stage.onTouchBegin);
    }
    if (!up || !pressed_) return;
    pressed_ = false;
    stage.touching = false;
    // The press state is cleared before any listener runs; the local copy still serves onTouchEnd
    // and the click test.
    auto chain = std::move(pressChain_);
    pressChain_.clear();
    dragCandidate_ = nullptr;
    if (!chain.empty() && chain.front())
        bubble(chain, position, [](GObject* o, EventContext& c) { o->onTouchEnd.Call(c); });
    stageEvent(stage.onTouchEnd);
    if (GObject* dragged = dragging_.get()) {
        // Cleared first, so an onDragEnd listener already sees no object being dragged.
        dragging_ = nullptr;
        EventContext context;
        context.sender = context.initiator = dragged;
        context.inputPosition = position;
        dragged->onDragEnd.Call(context);
    }
    // dragged_ outlives dragging_, so a drag whose object was disposed midway still suppresses the
    // click.
    if (dragged_ || Vector2::Distance(position, pressPosition_) > kClickDragSensitivity) return;
    // Pressing one button and releasing on its sibling clicks their shared parent: the walk goes
    // up from the release point to the first object that is also in the pressed chain.
    for (GObject* o = ObjectAt(position); o; o = o->parent())
        if (std::any_of(chain.begin(), chain.end(), [o](const Ref<GObject>& r) { return r.get() == o; })) {
            click(o, position);
            return;
        }
}

void GRoot::moved(Vector2 position) {
    lastPosition_ = position;
    Stage& stage = Stage::inst();
    stage.touchPosition = position;
    EventContext context;
    context.inputPosition = position;
    stage.onTouchMove.Call(context);
    dragTo(position);
}

void GRoot::dragTo(Vector2 position) {
    GObject* o = dragging_.get();
    if (!o) {
        o = dragCandidate_.get();
        // The distance is measured from the press, in stage pixels, so slow movement adds up until
        // it reaches the threshold.
        if (!o || !o->draggable() || !o->onStage() ||
            Vector2::Distance(position, pressPosition_) < GObject::kDragSensitivity)
            return;
        dragCandidate_ = nullptr;
        dragging_ = o;
        dragged_ = true;
        EventContext context;
        context.sender = context.initiator = o;
        context.inputPosition = position;
        o->onDragStart.Call(context);
        o = dragging_.get();  // its listener may have ended it
        if (!o) return;
    }
    // Checked on every step, since the start listener or later game code may have turned dragging
    // off or taken the object off the stage.
    if (!o->draggable() || !o->onStage()) {
        dragging_ = nullptr;
        return;
    }
    GComponent* parent = o->parent();
    // Mapping both points into the parent's space removes its scale and rotation: under a total
    // scale of 2, a finger 30 pixels from the press moves the object 15 units. Working from the
    // press rather than the last step keeps errors from adding up.
    Vector2 delta = parent ? parent->GlobalToLocal(position) - parent->GlobalToLocal(pressPosition_)
                           : position - pressPosition_;
    o->setXY(dragStartXY_ + delta);
    EventContext context;
    context.sender = context.initiator = o;
    context.inputPosition = position;
    o->onDragMove.Call(context);
}

void GRoot::click(GObject* target, Vector2 position) {
    auto chain = chainOf(target);
    bubble(chain, position, [](GObject* o, EventContext& c) {
        if (auto* button = dynamic_cast<GButton*>(o)) button->handleClick();
        o->onClick.Call(c);
        if (c.propagationStopped) return;
        // A list hears of a click on one of its cells, after the cell.
        GList* list = dynamic_cast<GList*>(o->parent());
        // Reading a cell its own listener disposed is valid because its memory lasts until the end
        // of the frame.
        if (!list || o->isDisposed()) return;
        EventContext item;
        item.sender = list;
        item.initiator = c.initiator;
        item.inputPosition = c.inputPosition;
        item.data = o;
        list->onClickItem.Call(item);
        // The list has its own context, so a stop made there must be passed on to keep the click
        // from bubbling further.
        if (item.propagationStopped) c.StopPropagation();
    });
}

}  // namespace engine
