#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/toolkit/GComponent.h"

namespace engine {

enum class ScreenMatchMode { MatchWidthOrHeight, MatchWidth, MatchHeight };

// The toolkit's root, one per run, made on first use and kept across scene loads: it covers the screen
// at the content scale (the screen over the design size), so its own size is the design size along
// the matched side. Its children are the layers the game makes.
//
// Taps: every frame, in the input step after the canvas event system, the engine's pointer (button 0)
// is routed here. A press goes to the topmost object under it, hit testing the root's children last to
// first (so the top layer first) and each component's children last to first; hidden, untouchable and
// disposed objects are skipped with everything inside them, and a component catches taps on its own
// rect only when opaque. onTouchBegin and onTouchEnd bubble from the pressed object to the root. A
// release within kClickDragSensitivity pixels of the press clicks the deepest object under the release
// that is also the pressed object or one of its parents: onClick bubbles from there up to the root
// (a check button toggles first; a list's onClickItem runs after its cell's onClick), until a listener
// stops it. The canvas below is not told: the toolkit draws above it and routes its taps regardless.
// While the finger is down its moves are routed too: the stage's touch events (Stage.h) and the drag
// of a draggable object (GObject::setDraggable).
class GRoot : public GComponent {
public:
    static constexpr float kClickDragSensitivity = 50;

    static GRoot& inst();
    // Design pixels to screen pixels; 1 until set.
    static float contentScaleFactor();

    // The scale that fits the design size to the screen (the smaller of the two sides' ratios when
    // matching either side); follows later screen changes.
    void SetContentScaleFactor(int designWidth, int designHeight,
                               ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight);
    void SetContentScaleFactor(float factor);

    // The engine's pointer position (origin bottom-left) on the stage (origin top-left).
    static Vector2 StagePoint(Vector2 inputPosition);
    // The topmost object under a stage point, or under the pointer now; null over nothing.
    GObject* ObjectAt(Vector2 stagePoint);
    GObject* touchTarget();
    // The object a finger drags now; null when none.
    GObject* draggingObject() const { return dragging_.get(); }

    // The input step's work.
    void ProcessInput();

protected:
    friend class GObject;
    GRoot();

private:
    void applyScale();
    void click(GObject* target, Vector2 position);
    void moved(Vector2 position);
    void dragTo(Vector2 position);

    int designWidth_ = 0, designHeight_ = 0;
    ScreenMatchMode mode_ = ScreenMatchMode::MatchWidthOrHeight;
    float fixedFactor_ = 0;  // above 0: set as is
    float factor_ = 1;
    int screenWidth_ = -1, screenHeight_ = -1;
    bool pressed_ = false;
    Vector2 pressPosition_;
    std::vector<Ref<GObject>> pressChain_;  // the pressed object and its parents
    Vector2 lastPosition_;
    Ref<GObject> dragCandidate_;  // the draggable object the press went down on
    Ref<GObject> dragging_;
    Vector2 dragStartXY_;  // its place in its parent when the press went down
    bool dragged_ = false;   // this press became a drag: no click
};

}  // namespace engine
