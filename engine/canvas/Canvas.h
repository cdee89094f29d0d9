#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// A surface the canvas UI draws on. A root canvas (no canvas above it) covers the whole design canvas,
// 1080 by 1920 with its origin bottom-left, so screen pixels and world units are the same. A canvas
// below another draws with it, unless it overrides the sorting: then it is a layer of its own, drawn by
// its sortingOrder among the other layers. A disabled canvas hides everything below it.
class Canvas : public Behaviour {
public:
    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // for camera space; the design canvas maps the same either way
    bool overrideSorting = false;
    int sortingOrder = 0;

    void Awake() override;
    void OnEnable() override;

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Draws as a layer of its own: a root canvas, or one that overrides the sorting.
    bool isLayer() const { return isRootCanvas() || overrideSorting; }

    // Sizes the root canvases and applies the layout groups whose inputs changed, now; the engine does
    // it at the end of every frame.
    static void ForceUpdateCanvases();
    // Makes sure that pass runs in this App (every canvas and layout group does it when it wakes).
    static void EnsureFrameUpdates();

    // One graphic to draw, in draw order (later items draw on top).
    struct DrawItem {
        Graphic* graphic = nullptr;
        Canvas* layer = nullptr;     // the layer canvas it draws in
        float alpha = 1;             // its colour's alpha times the canvas groups' above it
        bool visible = true;         // false for the graphic of a mask that hides its own graphic
        bool blocksRaycasts = true;  // no canvas group above it lets taps through
        bool clipped = false;        // a mask above it clips it to clipRect
        Rect clipRect;               // world rect
    };
    // Every graphic that shows now, bottom first: layers by their sort order, and within a layer in
    // hierarchy order (a parent before its children, earlier siblings first). Read it at once: the
    // pointers are good until the scene changes.
    static std::vector<DrawItem> DrawOrder();

private:
    struct State;
    void driveRootRect();
};

}  // namespace engine
