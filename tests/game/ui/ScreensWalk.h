#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Text.h"
#include "engine/core/Math.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/GComponent.h"
#include "engine/toolkit/GTextField.h"
#include "tests/support/GameFixture.h"

namespace ui_test {

// The game on a fresh save, walked as a player looks at it: the room screen with its progress panel
// in, the board with its task strip, then every popup of the main scene opened in turn over the room
// (the task popup from a furniture badge, the variant popup of the first piece, the level-up popup
// with a level to claim, an item's information with rewards waiting, its source finder with two
// sources, a tournament reward's contents, the tournament's popups with a point scored and a first
// place), then the event once it runs: the notice, its room and pieces, its board and task strip, and
// the notice after its end. Each stop hands its root and its name to the check.
class ScreensWalk : public testing_support::GameFixture {
public:
    // The part of r, a rect of graphic g, that the masks above g let show at the current stop; r
    // itself when none clips it.
    static engine::Rect visiblePart(const engine::Graphic* g, engine::Rect r);

protected:
    using Stop = std::function<void(const std::string& where, engine::GameObject* root)>;
    void walk(const Stop& stop);

    // The tutorial as a new player meets it, on a save of its own in the language shown now: the
    // character speaking, its hand on the room screen's play button and on the board's first merge.
    // The game it leaves runs the tutorial.
    void walkTutorial(const Stop& stop);

    // The package windows, opened as a player opens them: the book from the room screen on each of its
    // tabs, its take-all's reward window, the information window on its chain, source and contents
    // pages, the mini-game menu with each game at its first board and at its end page, each game
    // left by its X, and the event coin tip. Each stop hands the window's view.
    using WindowStop = std::function<void(const std::string& where, engine::GComponent* view)>;
    void walkWindows(const WindowStop& stop);

    // The texts drawn now under root, in draw order, with something to show: a text its masks clip
    // away entirely (a list's rows scrolled out of its view) is not drawn.
    static std::vector<const engine::Text*> shownTexts(const engine::GameObject* root);
    // The same for a package window: its text fields shown and not faded out, in draw order.
    static std::vector<const engine::GTextField*> shownTexts(const engine::GComponent* view);
};

}  // namespace ui_test
