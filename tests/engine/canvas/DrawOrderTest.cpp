#include <gtest/gtest.h>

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
    hidden->AddComponent<Canvas>()->setEnabled(false);
    box("underHidden", hidden, 0, 0, 10, 10);
    box("inactive", root, 0, 0, 10, 10)->SetActive(false);

    auto items = Canvas::DrawOrder();
    EXPECT_EQ(names(items), (std::vector<std::string>{"f", "e", "e1", "a", "b", "c", "d"}));
    EXPECT_EQ(find(items, "e1")->layer, layer);
    EXPECT_EQ(find(items, "b")->layer, canvas);
}

TEST_F(CanvasTest, DrawItemsCarryGroupAlphaAndMaskClipping) {
    auto* panel = box("panel", root, 100, 100, 300, 300);
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    auto* viewport = box("viewport", panel, 50, 50, 100, 100);
    viewport->AddComponent<Mask>()->showMaskGraphic = false;
    auto* item = box("item", viewport, 0, 0, 400, 40);
    item->GetComponent<Image>()->color.a = 0.5f;
    auto* loose = box("loose", panel, 0, 0, 10, 10);
    loose->AddComponent<CanvasGroup>()->ignoreParentGroups = true;

    auto items = Canvas::DrawOrder();
    ASSERT_NE(find(items, "item"), nullptr);
    EXPECT_FLOAT_EQ(find(items, "panel")->alpha, 0.5f);
    EXPECT_FLOAT_EQ(find(items, "item")->alpha, 0.25f);
    EXPECT_FLOAT_EQ(find(items, "loose")->alpha, 1);
    EXPECT_FALSE(find(items, "viewport")->visible);
    EXPECT_FALSE(find(items, "viewport")->clipped);
    EXPECT_TRUE(find(items, "item")->clipped);
    EXPECT_EQ(find(items, "item")->clipRect, (Rect{150, 150, 100, 100}));
    EXPECT_FALSE(find(items, "loose")->clipped);
}
