#include "engine/canvas/Canvas.h"

#include <algorithm>
#include <cstdint>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/Mask.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
// An object of the scenes that the draw order needs to look at: a canvas, canvas groups, a mask or
// graphics. Taken from the scenes once, and again only when their objects change; what may change from
// frame to frame without that (alphas, sort orders, rects) is read each time the order is asked for.
struct DrawNode {
    int parent;            // the nearest node above it, -1 for none
    Canvas* canvas;        // an enabled canvas on it
    const Mask* mask;      // the last enabled mask on it
    std::uint32_t groups;  // its enabled canvas groups, from groupsBegin
    std::uint32_t groupsBegin;
    std::uint32_t graphics;  // its enabled graphics, from graphicsBegin
    std::uint32_t graphicsBegin;
};

struct DrawNodes {
    std::uint64_t version = 0;    // the hierarchy version they were taken at
    std::vector<DrawNode> nodes;  // in hierarchy order, parents first
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;
};
}  // namespace

// The canvas module's per-run state: the end-of-frame pass that sizes root canvases and lays out, and
// what that pass and the draw order work from, kept while the scenes' objects stay as they were.
struct Canvas::State {
    State() {
        hook = App::current().addFrameHook(FrameStage::EndOfFrame, [] { Canvas::ForceUpdateCanvases(); });
    }
    int hook = 0;
    std::uint64_t frameVersion = 0;        // the hierarchy version roots and groups were taken at
    std::vector<Ref<Canvas>> roots;        // enabled canvases with no enabled canvas above them
    std::vector<Ref<LayoutGroup>> groups;  // enabled layout groups, parents first
    DrawNodes draw;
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

// A root canvas covers the design canvas, whatever its builder set.
void driveRoot(Canvas* cv) {
    if (cv->renderMode == RenderMode::WorldSpace) return;
    auto& t = cv->transform();
    t.pivot = {0.5f, 0.5f};
    t.localScale = {1, 1, 1};
    t.localRotationZ = 0;
    t.SetSizeWithCurrentAnchors(true, Canvas::kDesignWidth);
    t.SetSizeWithCurrentAnchors(false, Canvas::kDesignHeight);
    t.setPosition({Canvas::kDesignWidth / 2, Canvas::kDesignHeight / 2, t.position().z});
}

// The root canvases of a tree and, if asked, its layout groups, in hierarchy order.
void collectFrameWork(GameObject* go, bool underCanvas, std::vector<Ref<Canvas>>& roots,
                      std::vector<Ref<LayoutGroup>>* groups) {
    if (!go->activeSelf()) return;
    if (auto* cv = canvasOn(go); cv && cv->enabled()) {
        if (!underCanvas) roots.emplace_back(cv);
        underCanvas = true;
    }
    if (groups)
        for (auto& c : go->components())
            if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->enabled() && !g->destroyPending())
                groups->emplace_back(g);
    for (auto& ch : go->children()) collectFrameWork(ch.get(), underCanvas, roots, groups);
}

void driveRoots(GameObject* go) {
    std::vector<Ref<Canvas>> roots;
    collectFrameWork(go, false, roots, nullptr);
    for (auto& cv : roots) driveRoot(cv.get());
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

// The draw nodes of a tree, parents first.
void collectDrawNodes(GameObject* go, int parent, DrawNodes& st) {
    if (!go->activeSelf()) return;
    Canvas* cv = canvasOn(go);
    if (cv && !cv->enabled()) return;  // a disabled canvas hides its subtree
    DrawNode node{parent,
                  cv,
                  nullptr,
                  0,
                  static_cast<std::uint32_t>(st.groups.size()),
                  0,
                  static_cast<std::uint32_t>(st.graphics.size())};
    for (auto& c : go->components()) {
        if (c->destroyPending()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
            st.groups.push_back(g);
            ++node.groups;
        } else if (auto* m = dynamic_cast<Mask*>(c.get()); m && m->enabled()) {
            node.mask = m;
        }
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) {
            st.graphics.push_back(g);
            ++node.graphics;
        }
    }
    if (node.canvas || node.mask || node.groups || node.graphics) {
        st.nodes.push_back(node);
        parent = static_cast<int>(st.nodes.size()) - 1;
    }
    for (auto& ch : go->children()) collectDrawNodes(ch.get(), parent, st);
}

// The state the hierarchy hands down to an object's children.
struct Inherited {
    int layer = -1;  // index into the layers, -1 before the first canvas
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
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
    driveRoots(top);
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
    State& st = App::statics<State>();
    const std::uint64_t version = App::current().hierarchyVersion();
    if (st.frameVersion != version) {
        st.roots.clear();
        st.groups.clear();
        for (auto* root : sceneRoots()) collectFrameWork(root, false, st.roots, &st.groups);
        st.frameVersion = version;
    }
    for (auto& cv : st.roots)
        if (cv) driveRoot(cv.get());
    for (auto& g : st.groups)
        if (g) g->Refresh(false);
}

std::vector<Canvas::DrawItem> Canvas::DrawOrder() {
    DrawNodes& st = App::statics<State>().draw;
    const std::uint64_t version = App::current().hierarchyVersion();
    if (st.version != version) {
        st.nodes.clear();
        st.groups.clear();
        st.graphics.clear();
        for (auto* root : sceneRoots()) collectDrawNodes(root, -1, st);
        st.version = version;
    }
    std::vector<Layer> layers;
    std::vector<Inherited> handed(st.nodes.size());
    for (std::size_t i = 0; i < st.nodes.size(); ++i) {
        const DrawNode& node = st.nodes[i];
        Inherited in = node.parent < 0 ? Inherited{} : handed[static_cast<std::size_t>(node.parent)];
        if (Canvas* cv = node.canvas; cv && (in.layer < 0 || cv->overrideSorting)) {
            const int overlay = in.layer >= 0 ? layers[static_cast<std::size_t>(in.layer)].overlay
                                              : (cv->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0);
            layers.push_back(Layer{cv, overlay, cv->sortingOrder, {}});
            if (in.layer >=
                0) {  // a layer of its own: what lies above it no longer clips it or lets taps through
                in.blocks = true;
                in.clipped = false;
            }
            in.layer = static_cast<int>(layers.size()) - 1;
        }
        for (std::uint32_t k = 0; k < node.groups; ++k) {
            const CanvasGroup* g = st.groups[node.groupsBegin + k];
            if (g->ignoreParentGroups) {
                in.alpha = g->alpha;
                in.blocks = g->blocksRaycasts;
            } else {
                in.alpha *= g->alpha;
                in.blocks = in.blocks && g->blocksRaycasts;
            }
        }
        if (in.layer >= 0) {
            Layer& layer = layers[static_cast<std::size_t>(in.layer)];
            for (std::uint32_t k = 0; k < node.graphics; ++k) {
                Graphic* g = st.graphics[node.graphicsBegin + k];
                DrawItem item;
                item.graphic = g;
                item.layer = layer.canvas;
                item.alpha = Mathf::Clamp01(in.alpha) * Mathf::Clamp01(g->color.a);
                item.visible = !(node.mask && !node.mask->showMaskGraphic);
                item.blocksRaycasts = in.blocks;
                item.clipped = in.clipped;
                item.clipRect = in.clip;
                layer.items.push_back(item);
            }
        }
        if (node.mask) {
            in.clip = in.clipped ? intersect(in.clip, node.mask->clipRect()) : node.mask->clipRect();
            in.clipped = true;
        }
        handed[i] = in;
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return a.overlay != b.overlay ? a.overlay < b.overlay : a.order < b.order;
    });
    std::vector<DrawItem> out;
    for (auto& l : layers) out.insert(out.end(), l.items.begin(), l.items.end());
    return out;
}

}  // namespace engine
