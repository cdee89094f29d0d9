#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "tests/game/ui/ScreensWalk.h"

namespace {

using engine::GameObject;
using engine::Rect;

// The part two rects share, 0 when they only touch.
float shared(Rect a, Rect b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > 1 && h > 1 ? w * h : 0;
}
bool inside(Rect inner, Rect outer, float slack = 2) {
    return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
}
bool within(const GameObject* go, const GameObject* ancestor) {
    return go == ancestor || go->transform().IsChildOf(&ancestor->transform());
}
std::string nameOf(const GameObject* go) {
    std::string path = go->name();
    if (const GameObject* p = go->parent()) path = p->name() + "/" + path;
    return path;
}

// A text's room: its rect, no wider than its words need at half the font size a Latin letter (as
// layout estimates them) and no taller than its lines.
Rect room(const engine::Text& text) {
    const Rect r = text.transform().worldRect();
    const engine::Vector2 need = text.preferredSize();
    const float w = std::min(r.width, need.x), h = std::min(r.height, need.y);
    const int a = static_cast<int>(text.alignment);
    const float x = a % 3 == 0 ? r.x : a % 3 == 2 ? r.xMax() - w : r.x + (r.width - w) / 2;
    const float y = a / 3 == 0 ? r.yMax() - h : a / 3 == 2 ? r.y : r.y + (r.height - h) / 2;
    return {x, y, w, h};
}

class ScreenLayoutTest : public ui_test::ScreensWalk {};

// Every screen and popup of the main scene as laid out: no two texts on each other, no text on a
// button it does not belong to, no text or bar outside what holds it, and no button under a picture
// drawn over it (a caption on its own button or picture is fine).
TEST_F(ScreenLayoutTest, NothingOverlapsOnAnyScreenOrPopup) {
    boot();
    int stops = 0;
    walk([&](const std::string& where, GameObject* root) {
        ++stops;
        SCOPED_TRACE(where);
        const auto texts = shownTexts(root);
        std::vector<const engine::Graphic*> drawn;  // under root, in draw order
        for (const auto& item : engine::Canvas::DrawOrder())
            if (item.visible && item.alpha > 0.05f && item.graphic->transform().IsChildOf(&root->transform()))
                drawn.push_back(item.graphic);

        for (std::size_t i = 0; i < texts.size(); ++i) {
            const engine::Text& a = *texts[i];
            const Rect ra = room(a);
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_EQ(shared(ra, room(*texts[j])), 0)
                    << nameOf(a.gameObject()) << " \"" << a.visibleText() << "\" and "
                    << nameOf(texts[j]->gameObject()) << " \"" << texts[j]->visibleText() << "\" overlap";
            const GameObject* parent = a.gameObject()->parent();
            if (parent && parent != root && parent->transform().worldRect().width > 0) {
                EXPECT_TRUE(inside(ra, parent->transform().worldRect()))
                    << nameOf(a.gameObject()) << " \"" << a.visibleText() << "\" runs outside " << parent->name();
            }
            for (const engine::Graphic* g : drawn) {
                auto* button = g->gameObject()->GetComponent<engine::Button>();
                if (!button || within(a.gameObject(), g->gameObject())) continue;
                EXPECT_EQ(shared(ra, g->transform().worldRect()), 0)
                    << nameOf(a.gameObject()) << " \"" << a.visibleText() << "\" lies on " << nameOf(g->gameObject());
            }
        }
        // a button with something drawn over it that is not its own
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const GameObject* b = drawn[i]->gameObject();
            if (!b->GetComponent<engine::Button>() || !b->activeInHierarchy()) continue;
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const GameObject* over = drawn[j]->gameObject();
                if (within(over, b) || within(b, over) || !dynamic_cast<const engine::Image*>(drawn[j])) continue;
                if (drawn[j]->color.a < 0.3f) continue;
                EXPECT_EQ(shared(b->transform().worldRect(), over->transform().worldRect()), 0)
                    << nameOf(over) << " covers the button " << nameOf(b);
            }
        }
        // a bar fills inside its track, and the track sits in its panel
        for (auto* slider : root->GetComponentsInChildren<engine::Slider>()) {
            if (!slider->gameObject()->activeInHierarchy() || !slider->fillRect) continue;
            const Rect track = slider->transform().worldRect();
            EXPECT_TRUE(inside(slider->fillRect->transform().worldRect(), track))
                << nameOf(slider->gameObject()) << "'s fill runs past it";
            if (const GameObject* panel = slider->gameObject()->parent(); panel && panel != root) {
                EXPECT_TRUE(inside(track, panel->transform().worldRect()))
                    << nameOf(slider->gameObject()) << " runs past " << panel->name();
            }
        }
    });
    EXPECT_GT(stops, 20);
}

}  // namespace
