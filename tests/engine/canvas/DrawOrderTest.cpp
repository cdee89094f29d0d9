/*
 * Checks the list that Canvas::DrawOrder returns: which graphics it holds, in what order from back
 * to front, and the layer, alpha and clipping each one carries. Scenes are built from boxes under
 * the fixture's root canvas, nested canvases serving as layers of their own. The last test asks
 * for the order, changes one thing and asks again, so that an order remembered from the first look
 * would show up if it were out of date.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Mask.h"
#include "tests/engine/canvas/CanvasTestScene.h"

using namespace engine;
using canvas_test::CanvasTest;

namespace {
std::vector<std::string> names(const std::vector<Canvas::DrawItem>& items) {
    std::vector<std::string> out;
    for (auto& i : items) out.push_back(i.graphic->name());
    return out;
}
// Gives the first item with that name, or null. The pointer leads into items, so the vector must
// be kept in a variable and outlive it.
const Canvas::DrawItem* find(const std::vector<Canvas::DrawItem>& items, const std::string& name) {
    for (auto& i : items)
        if (i.graphic->name() == name) return &i;
    return nullptr;
}
}  // namespace

TEST_F(CanvasTest, DrawOrderGoesByLayerThenHierarchy) {
    auto* a = box("a", root, 0, 0, 500, 500);
    box("b", a, 0, 0, 100, 100);
    auto* e = box("e", root, 0, 0, 100, 100);
    // A nested canvas that overrides sorting takes its whole subtree with it: at -1, e and e1 are
    // drawn before a, although a comes first in the hierarchy.
    auto* layer = e->AddComponent<Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = -1;
    box("e1", e, 0, 0, 10, 10);
    box("c", root, 0, 0, 100, 100);
    auto* other = GameObject::Create("Other");
    other->AddComponent<Canvas>()->sortingOrder = 5;
    box("d", other, 0, 0, 100, 100);
    auto* world = GameObject::Create("Behind");
    auto* behind = world->AddComponent<Canvas>();
    behind->renderMode = RenderMode::ScreenSpaceCamera;  // overlay canvases draw over camera ones
    behind->sortingOrder = 100;
    box("f", world, 0, 0, 100, 100);
    auto* hidden = box("hidden", root, 0, 0, 10, 10);
    // Disabling the nested canvas removes its own box and everything under it from the list.
    hidden->AddComponent<Canvas>()->setEnabled(false);
    box("underHidden", hidden, 0, 0, 10, 10);
    box("inactive", root, 0, 0, 10, 10)->SetActive(false);

    auto items = Canvas::DrawOrder();
    // f comes first despite its sort order of 100, because the render mode is compared before the
    // order. Then come the layers -1, the root's and 5, each in hierarchy order with parents
    // before children.
    EXPECT_EQ(names(items), (std::vector<std::string>{"f", "e", "e1", "a", "b", "c", "d"}));
    EXPECT_EQ(find(items, "e1")->layer, layer);
    EXPECT_EQ(find(items, "b")->layer, canvas);
}

TEST_F(CanvasTest, DrawItemsCarryGroupAlphaAndMaskClipping) {
    auto* panel = box("panel", root, 100, 100, 300, 300);
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    auto* viewport = box("viewport", panel, 50, 50, 100, 100);
    // The mask still clips with its graphic hidden; the graphic stays in the list, marked as not
    // visible.
    viewport->AddComponent<Mask>()->showMaskGraphic = false;
    auto* item = box("item", viewport, 0, 0, 400, 40);
    item->GetComponent<Image>()->color.a = 0.5f;
    auto* loose = box("loose", panel, 0, 0, 10, 10);
    loose->AddComponent<CanvasGroup>()->ignoreParentGroups = true;

    auto items = Canvas::DrawOrder();
    ASSERT_NE(find(items, "item"), nullptr);
    EXPECT_FLOAT_EQ(find(items, "panel")->alpha, 0.5f);
    // Group alpha times the image's own: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(find(items, "item")->alpha, 0.25f);
    // Ignoring parent groups leaves the panel's 0.5 out.
    EXPECT_FLOAT_EQ(find(items, "loose")->alpha, 1);
    EXPECT_FALSE(find(items, "viewport")->visible);
    // A mask clips what is below it, not its own graphic.
    EXPECT_FALSE(find(items, "viewport")->clipped);
    EXPECT_TRUE(find(items, "item")->clipped);
    // The viewport's rect in canvas space: 100 from the panel plus 50 of its own. The item's width
    // of 400 does not widen it.
    EXPECT_EQ(find(items, "item")->clipRect, (Rect{150, 150, 100, 100}));
    EXPECT_FALSE(find(items, "loose")->clipped);
}

// The draw order is worked out again only when the objects change, and what changes without that (sort
// orders, alphas, rects) is read each time: after each change the order is what a fresh scene gives.
TEST_F(CanvasTest, DrawOrderFollowsEveryChangeBetweenTwoLooks) {
    struct Scene {
        GameObject *holder, *a, *b, *c, *e, *viewport;
        Canvas* layer;
        CanvasGroup* group;
    };
    // A change, the order expected after it and, where names alone do not tell enough, a further
    // check; a null check is skipped.
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        std::vector<std::string> order;
        std::function<void(const std::vector<Canvas::DrawItem>&)> check;
    };
    // Two cases end with the same order for different reasons: at sort order 10, e is a layer
    // above the root's, while without the override it joins the root's layer and is last as the
    // later child. The layer check tells them apart.
    const std::vector<Case> cases{
        {"nothing", [](Scene&) {}, {"e", "holder", "a", "b", "c", "viewport", "item"}, nullptr},
        {"an object goes inactive", [](Scene& s) { s.b->SetActive(false); },
         {"e", "holder", "a", "c", "viewport", "item"}, nullptr},
        {"siblings change places", [](Scene& s) { s.c->transform().SetAsFirstSibling(); },
         {"e", "holder", "c", "a", "b", "viewport", "item"}, nullptr},
        {"a graphic is disabled", [](Scene& s) { s.a->GetComponent<Image>()->setEnabled(false); },
         {"e", "holder", "b", "c", "viewport", "item"}, nullptr},
        {"a graphic goes at once", [](Scene& s) { DestroyImmediate(s.b->GetComponent<Image>()); },
         {"e", "holder", "a", "c", "viewport", "item"}, nullptr},
        {"a box is added", [](Scene& s) { box("d", s.a, 0, 0, 10, 10); },
         {"e", "holder", "a", "d", "b", "c", "viewport", "item"}, nullptr},
        {"an object moves to another parent", [](Scene& s) { s.a->SetParent(s.c); },
         {"e", "holder", "b", "c", "a", "viewport", "item"}, nullptr},
        {"a layer of its own is added",
         [](Scene& s) {
             // At 3, a leaves the root's layer and is drawn after everything in it, though it is
             // still a child of holder.
             auto* own = s.a->AddComponent<Canvas>();
             own->overrideSorting = true;
             own->sortingOrder = 3;
         },
         {"e", "holder", "b", "c", "viewport", "item", "a"}, nullptr},
        {"a layer's sort order changes", [](Scene& s) { s.layer->sortingOrder = 10; },
         {"holder", "a", "b", "c", "viewport", "item", "e"}, nullptr},
        {"a layer stops overriding the sorting", [](Scene& s) { s.layer->overrideSorting = false; },
         {"holder", "a", "b", "c", "viewport", "item", "e"},
         [this](const std::vector<Canvas::DrawItem>& items) { EXPECT_EQ(find(items, "e")->layer, canvas); }},
        {"a group fades and lets taps through",
         [](Scene& s) {
             s.group->alpha = 0.25f;
             s.group->blocksRaycasts = false;
         },
         {"e", "holder", "a", "b", "c", "viewport", "item"},
         [](const std::vector<Canvas::DrawItem>& items) {
             // Only b carries the group, so it alone fades and lets taps through, while a keeps
             // alpha 1.
             EXPECT_FLOAT_EQ(find(items, "b")->alpha, 0.25f);
             EXPECT_FALSE(find(items, "b")->blocksRaycasts);
             EXPECT_FLOAT_EQ(find(items, "a")->alpha, 1);
         }},
        {"a mask moves", [](Scene& s) { s.viewport->transform().anchoredPosition = {300, 300}; },
         {"e", "holder", "a", "b", "c", "viewport", "item"},
         [](const std::vector<Canvas::DrawItem>& items) {
             // The holder sits at the canvas origin, so the viewport's new position is the clip
             // rect's as well.
             EXPECT_EQ(find(items, "item")->clipRect, (Rect{300, 300, 100, 100}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s{};
        s.holder = box("holder", root, 0, 0, 1080, 1920);
        s.a = box("a", s.holder, 0, 0, 100, 100);
        s.b = box("b", s.holder, 0, 0, 100, 100);
        s.group = s.b->AddComponent<CanvasGroup>();
        s.c = box("c", s.holder, 0, 0, 100, 100);
        s.viewport = box("viewport", s.holder, 50, 50, 100, 100);
        s.viewport->AddComponent<Mask>();
        box("item", s.viewport, 0, 0, 400, 40);
        s.e = box("e", root, 0, 0, 100, 100);
        s.layer = s.e->AddComponent<Canvas>();
        s.layer->overrideSorting = true;
        s.layer->sortingOrder = -1;
        // This first look must come before the change, as it is what gives the canvas an order to
        // remember. The seven are holder, a, b, c, viewport, item and e.
        EXPECT_EQ(Canvas::DrawOrder().size(), 7u);
        c.change(s);
        auto items = Canvas::DrawOrder();
        EXPECT_EQ(names(items), c.order);
        if (c.check) c.check(items);
        // Removed at once, so the next case starts from the bare root canvas. The holder takes its
        // children with it; e hangs directly under root and goes separately.
        DestroyImmediate(s.holder);
        DestroyImmediate(s.e);
    }
}
