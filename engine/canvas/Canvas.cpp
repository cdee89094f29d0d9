#include "engine/canvas/Canvas.h"

#include <algorithm>
#include <memory>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "engine/canvas/Mask.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

// The canvas module's per-run state: the end-of-frame pass that sizes root canvases and lays out.
struct Canvas::State {
    State() {
        hook = App::current().addFrameHook(FrameStage::EndOfFrame, [] { Canvas::ForceUpdateCanvases(); });
    }
    int hook = 0;
};

namespace {
Canvas* canvasOn(const GameObject* go) {
    for (auto& c : go->components())
        if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && !cv->destroyPending()) return cv;
    return nullptr;
}

std::vector<GameObject*> sceneRoots() {
    std::vector<GameObject*> roots;
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        if (auto* s = SceneManager::GetSceneAt(i))
            for (auto* r : s->GetRootGameObjects()) roots.push_back(r);
    if (auto* keep = App::current().scenes().dontDestroyScene())
        for (auto* r : keep->GetRootGameObjects()) roots.push_back(r);
    return roots;
}

void driveRoots(GameObject* go, bool underCanvas) {
    if (!go->activeSelf()) return;
    if (auto* cv = canvasOn(go); cv && cv->enabled()) {
        if (!underCanvas && cv->renderMode != RenderMode::WorldSpace) {
            // a root canvas covers the design canvas, whatever its builder set
            auto& t = go->transform();
            t.pivot = {0.5f, 0.5f};
            t.localScale = {1, 1, 1};
            t.localRotationZ = 0;
            t.SetSizeWithCurrentAnchors(true, Canvas::kDesignWidth);
            t.SetSizeWithCurrentAnchors(false, Canvas::kDesignHeight);
            t.setPosition({Canvas::kDesignWidth / 2, Canvas::kDesignHeight / 2, t.position().z});
        }
        underCanvas = true;
    }
    for (auto& ch : go->children()) driveRoots(ch.get(), underCanvas);
}

Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Layer {
    Canvas* canvas;
    int overlay;
    int order;
    std::vector<Canvas::DrawItem> items;
};

struct Walk {
    std::vector<std::unique_ptr<Layer>> layers;

    void visit(GameObject* go, Layer* layer, float alpha, bool blocks, bool clipped, Rect clip) {
        if (!go->activeSelf()) return;
        if (auto* cv = canvasOn(go)) {
            if (!cv->enabled()) return;  // a disabled canvas hides its subtree
            if (!layer || cv->overrideSorting) {
                int overlay =
                    layer ? layer->overlay : (cv->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0);
                layers.push_back(std::make_unique<Layer>(Layer{cv, overlay, cv->sortingOrder, {}}));
                if (layer) {  // a layer of its own: what lies above it no longer clips it or lets taps
                              // through
                    blocks = true;
                    clipped = false;
                }
                layer = layers.back().get();
            }
        }
        const Mask* mask = nullptr;
        for (auto& c : go->components()) {
            if (c->destroyPending()) continue;
            if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
                if (g->ignoreParentGroups) {
                    alpha = g->alpha;
                    blocks = g->blocksRaycasts;
                } else {
                    alpha *= g->alpha;
                    blocks = blocks && g->blocksRaycasts;
                }
            } else if (auto* m = dynamic_cast<Mask*>(c.get()); m && m->enabled()) {
                mask = m;
            }
        }
        if (layer)
            for (auto& c : go->components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (!g || !g->enabled() || g->destroyPending()) continue;
                Canvas::DrawItem item;
                item.graphic = g;
                item.layer = layer->canvas;
                item.alpha = Mathf::Clamp01(alpha) * Mathf::Clamp01(g->color.a);
                item.visible = !(mask && !mask->showMaskGraphic);
                item.blocksRaycasts = blocks;
                item.clipped = clipped;
                item.clipRect = clip;
                layer->items.push_back(item);
            }
        if (mask) {
            clip = clipped ? intersect(clip, mask->clipRect()) : mask->clipRect();
            clipped = true;
        }
        for (auto& ch : go->children()) visit(ch.get(), layer, alpha, blocks, clipped, clip);
    }
};
}  // namespace

void Canvas::EnsureFrameUpdates() {
    App::statics<State>();
}

void Canvas::Awake() {
    EnsureFrameUpdates();
    EventSystem::current();
    driveRootRect();
}

void Canvas::OnEnable() {
    driveRootRect();
}

void Canvas::driveRootRect() {
    if (!isRootCanvas()) return;
    GameObject* top = gameObject();
    while (top->parent()) top = top->parent();
    driveRoots(top, false);
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (auto* cv = canvasOn(g); cv && cv->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (auto* cv = canvasOn(g); cv && cv->enabled()) root = cv;
    return root;
}

void Canvas::ForceUpdateCanvases() {
    for (auto* root : sceneRoots()) {
        driveRoots(root, false);
        LayoutRebuilder::RebuildChanged(root->transform());
    }
}

std::vector<Canvas::DrawItem> Canvas::DrawOrder() {
    Walk walk;
    for (auto* root : sceneRoots()) walk.visit(root, nullptr, 1, true, false, {});
    std::stable_sort(walk.layers.begin(), walk.layers.end(), [](const auto& a, const auto& b) {
        return a->overlay != b->overlay ? a->overlay < b->overlay : a->order < b->order;
    });
    std::vector<DrawItem> out;
    for (auto& l : walk.layers) out.insert(out.end(), l->items.begin(), l->items.end());
    return out;
}

}  // namespace engine
