#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/device/Screen.h"
#include "engine/toolkit/GComponent.h"
#include "engine/toolkit/GRoot.h"
#include "engine/toolkit/GTextField.h"
#include "game/core/InitData.h"
#include "game/minigames/ADPlay_3.h"
#include "game/minigames/ADPlay_3_2.h"
#include "game/progression/Furniture.h"
#include "game/progression/RoomUI.h"
#include "game/progression/TasksPopup.h"
#include "game/ui/UIController.h"
#include "tests/support/UiInput.h"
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
// layout estimates them) and no taller than its lines, and of that what its masks let show.
Rect unclippedRoom(const engine::Text& text) {
    const Rect r = text.transform().worldRect();
    const engine::Vector2 need = text.preferredSize();
    const float w = std::min(r.width, need.x), h = std::min(r.height, need.y);
    const int a = static_cast<int>(text.alignment);
    const float x = a % 3 == 0 ? r.x : a % 3 == 2 ? r.xMax() - w : r.x + (r.width - w) / 2;
    const float y = a / 3 == 0 ? r.yMax() - h : a / 3 == 2 ? r.y : r.y + (r.height - h) / 2;
    return {x, y, w, h};
}
Rect room(const engine::Text& text) { return ui_test::ScreensWalk::visiblePart(&text, unclippedRoom(text)); }
// The part of a graphic's rect that shows.
Rect shown(const engine::Graphic* g) { return ui_test::ScreensWalk::visiblePart(g, g->transform().worldRect()); }

// A package text's room on the stage: its words at the estimate of room() above, wrapped to its width
// and set from its top.
Rect room(const engine::GTextField& text) {
    const Rect r = text.LocalToGlobalRect({0, 0, text.width(), text.height()});
    engine::Text estimate;
    estimate.text = text.text();
    estimate.fontSize = text.fontSize;
    const engine::Vector2 need = estimate.preferredSize();
    const float scale = text.width() > 0 ? r.width / text.width() : 1;
    const float needW = need.x * scale, lineH = need.y * scale;
    const float w = std::min(r.width, needW);
    const float lines = r.width > 0 ? std::max(1.0f, std::ceil(needW / r.width)) : 1;
    const float h = std::min(r.height, lines * lineH);
    const float x = text.align == engine::GTextField::AlignType::Left    ? r.x
                    : text.align == engine::GTextField::AlignType::Right ? r.xMax() - w
                                                                         : r.x + (r.width - w) / 2;
    return {x, r.y, w, h};
}

std::string nameOf(const engine::GObject* o) {
    std::string path = o->name;
    if (const engine::GObject* p = o->parent()) path = p->name + "/" + path;
    return path;
}

class ScreenLayoutTest : public ui_test::ScreensWalk {};

// Every screen and popup of the main scene as laid out: no two texts on each other, no text on a
// button it does not belong to, no text or bar outside what holds it, and no button under a picture
// drawn over it (a caption on its own button or picture is fine). A developer build has its panel too.
TEST_F(ScreenLayoutTest, NothingOverlapsOnAnyScreenOrPopup) {
    boot();
    int stops = 0;
    const auto check = [&](const std::string& where, GameObject* root) {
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
                EXPECT_EQ(shared(ra, shown(g)), 0)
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
                EXPECT_EQ(shared(shown(drawn[i]), shown(drawn[j])), 0)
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
    };
    walk(check);
    EXPECT_GT(stops, 20);
    walkTutorial(check);

    stop();
    savePath = dir.file("developer.db");
    start();
    InitData::SetCheat(true);
    ASSERT_TRUE(runUntilScene("0_Main"));
    bool panel = false;
    walk([&](const std::string& where, GameObject* root) {
        panel = panel || where == "DebuggingPopup";
        check(where, root);
    });
    EXPECT_TRUE(panel);
}

// A ready task shown from the board's strip is pointed at in its room: the pointer stands over the
// task's badge, leaving what the badge shows in sight.
TEST_F(ScreenLayoutTest, TheTaskPointerStandsClearOfTheBadgeItPointsAt) {
    boot();
    UIController::instance()->showScreen("GameUI");
    app->advance(2);
    TasksPopup* strip = TasksPopup::instance();
    ASSERT_NE(strip, nullptr);
    GameObject* row = strip->tasksGroup->child(strip->offset);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(testing_support::tapObject(*app, row->child("Indicator/ShowButton"))) << "the first task is ready";
    app->advance(2);
    GameObject* pointer = RoomUI::instance()->taskPointer.get();
    ASSERT_TRUE(pointer && pointer->activeInHierarchy());
    Furniture* piece = Furniture::instance();
    ASSERT_TRUE(piece && piece->taskGO);
    ASSERT_TRUE(within(pointer, piece->taskGO.get())) << "the pointer is put on the shown task's badge";
    const Rect badge = piece->taskGO->transform().worldRect();
    int drawn = 0;
    for (const auto& item : engine::Canvas::DrawOrder()) {
        if (!item.visible || item.alpha < 0.05f || !within(item.graphic->gameObject(), pointer)) continue;
        ++drawn;
        EXPECT_EQ(shared(item.graphic->transform().worldRect(), badge), 0)
            << nameOf(item.graphic->gameObject()) << " covers the badge";
    }
    EXPECT_GT(drawn, 0) << "the pointer shows";
}

// The room screen's row of small buttons reads as one row: every caption under its picture on one line.
TEST_F(ScreenLayoutTest, TheRoomScreensButtonRowHasItsCaptionsOnOneLine) {
    boot();
    GameObject* row = RoomUI::instance()->_bottomButtons.get();
    ASSERT_NE(row, nullptr);
    const GameObject* book = row->child("BookButton/Text");
    ASSERT_NE(book, nullptr);
    const float line = book->transform().worldRect().center().y;
    for (const char* name : {"AchieveButton", "EventButton", "RoomButton", "ADPlayButton", "GashaponButton",
                             "RoomsButton"}) {
        const GameObject* caption = row->child(std::string(name) + "/Text");
        ASSERT_NE(caption, nullptr) << name;
        EXPECT_NEAR(caption->transform().worldRect().center().y, line, 1) << name;
    }
}

// A canvas rect (screen pixels, origin bottom-left) on the toolkit's stage (origin top-left).
Rect onStage(Rect r) {
    const float k = engine::GRoot::contentScaleFactor();
    return {r.x / k, (static_cast<float>(engine::Screen::height()) - r.yMax()) / k, r.width / k, r.height / k};
}

// The pictures a mini-game's story draws behind its window, but for a backdrop over the whole screen.
std::vector<std::pair<std::string, Rect>> storyPictures() {
    std::vector<std::pair<std::string, Rect>> out;
    const float k = engine::GRoot::contentScaleFactor();
    for (const auto& item : engine::Canvas::DrawOrder()) {
        auto* image = dynamic_cast<const engine::Image*>(item.graphic);
        if (!image || !item.visible || item.alpha < 0.3f || image->sprite.empty()) continue;
        const GameObject* go = image->gameObject();
        if (!go->GetComponentInParent<ADPlay_3>() && !go->GetComponentInParent<ADPlay_3_2>()) continue;
        const Rect r = onStage(image->transform().worldRect());
        if (r.width * k < static_cast<float>(engine::Screen::width()) - 2 ||
            r.height * k < static_cast<float>(engine::Screen::height()) - 2)
            out.emplace_back(go->name(), r);
    }
    return out;
}

// The package windows: no two texts on each other, none outside the component that holds it, and
// none written over a picture of a story drawn behind the window, where it would not read.
TEST_F(ScreenLayoutTest, NothingOverlapsInAnyPackageWindow) {
    boot();
    int stops = 0;
    walkWindows([&](const std::string& where, engine::GComponent* view) {
        ++stops;
        SCOPED_TRACE(where);
        const auto texts = shownTexts(view);
        EXPECT_FALSE(texts.empty());
        const auto story = storyPictures();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const Rect ra = room(*texts[i]);
            for (const auto& [name, r] : story)
                EXPECT_EQ(shared(ra, r), 0) << nameOf(texts[i]) << " \"" << texts[i]->text() << "\" lies on the story's "
                                            << name;
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_EQ(shared(ra, room(*texts[j])), 0)
                    << nameOf(texts[i]) << " \"" << texts[i]->text() << "\" and " << nameOf(texts[j]) << " \""
                    << texts[j]->text() << "\" overlap";
            const engine::GComponent* parent = texts[i]->parent();
            if (parent && parent != view && parent->width() > 0 && parent->height() > 0) {
                EXPECT_TRUE(inside(ra, parent->LocalToGlobalRect({0, 0, parent->width(), parent->height()})))
                    << nameOf(texts[i]) << " \"" << texts[i]->text() << "\" runs outside " << parent->name;
            }
        }
    });
    EXPECT_EQ(stops, 17);
}

}  // namespace
