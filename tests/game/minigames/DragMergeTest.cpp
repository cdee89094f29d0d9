/*
 * Plays a merge minigame with simulated finger drags and checks both its 5 by 5 board and the
 * story scene that its merges drive. In a board test open() must come first: it records the room's
 * light, starts the game and fills the pointers the helpers use. Helpers find a cell by its index,
 * drag it to a computed point and read type and stage back from the board. A merge to stage 2
 * starts a timed story step, measured from the end of the drag. Both ways of leaving end in one
 * shared check of the room, and the drop rounding is tested without a running game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderSettings.h"
#include "engine/toolkit/Controller.h"
#include "game/minigames/ADPlayUI3.h"
#include "game/minigames/ADPlay_3_2.h"
#include "tests/game/minigames/MiniGamesFixture.h"
#include "tests/support/UiInput.h"

using engine::GComponent;
using engine::GObject;
using engine::Vector2;

namespace {

// 0.05 s of tolerance for story times, because now() is read after runUntil has noticed a change.
constexpr float kSlack = 3.0f / 60;

// Gives the first firing in the history. A null animator and a trigger that never fired both give
// -1, which fails the callers' comparisons.
float triggeredAt(const engine::Animator* animator, const std::string& trigger) {
    if (!animator) return -1;
    for (const auto& r : animator->history())
        if (r.kind == engine::Animator::Record::Kind::SetTrigger && r.name == trigger) return r.time;
    return -1;
}

class DragMergeTest : public minigames_test::MiniGamesTest {
protected:
    void open() {
        // Read before the game starts, since its story scene sets an ambient light of its own.
        ambientBefore = engine::RenderSettings::ambientLight();
        openGame("btn3D2");
        ASSERT_TRUE(runUntil([] { return window(kMerge) != nullptr; }, 2));
        win = window(kMerge);
        board = child(win, "Board")->asCom();
        // A drag on an untouchable board moves nothing, so the tests wait for touch as well as
        // visibility.
        ASSERT_TRUE(runUntil([&] { return board->visible() && win->visible() && board->touchable(); }, 3.5));
        app->advance(0.5);  // its fade-in
    }
    // The cell standing for an index (the one whose data holds it).
    GObject* at(int index) {
        // The pointer form of any_cast gives null for a child whose data is no int, which skips
        // it. Drops pass indices between cells, so look a cell up again after a drop.
        for (GObject* c : board->children())
            if (const int* i = std::any_cast<int>(&c->data); i && *i == index) return c;
        return nullptr;
    }
    // Computed from the index, so it also works for an empty slot. Index 22 is column 2, row 4:
    // (400, 720) on the board, then converted to the screen.
    Vector2 slotCentre(int index) {
        return screenPoint(
            *board, {static_cast<float>(index % 5) * 160 + 80, static_cast<float>(index / 5) * 160 + 80});
    }
    // The piece of index `from` dragged by the finger onto the middle of slot `to`, then settled.
    void drop(int from, int to) {
        GObject* cell = at(from);
        ASSERT_NE(cell, nullptr) << from;
        testing_support::drag(*app, testing_support::screenCentreOf(*cell), slotCentre(to), 10);
        app->advance(0.4);
    }
    void dropBy(int from, Vector2 by) {
        GObject* cell = at(from);
        ASSERT_NE(cell, nullptr) << from;
        Vector2 start = testing_support::screenCentreOf(*cell);
        testing_support::drag(*app, start, start + by, 10);
        app->advance(0.4);
    }
    // Type and stage of an index as the board shows it; stage -1 for an empty one.
    std::pair<int, int> piece(int index) {
        GObject* cell = at(index);
        if (!cell || !cell->visible()) return {-1, -1};
        return {pageOf(cell, "type"), pageOf(cell, "stage")};
    }
    // Exact comparison holds because multiples of 160 are exact floats; a cell still sliding home
    // fails it.
    bool onItsSlot(int index) {
        GObject* cell = at(index);
        return cell && cell->x() == static_cast<float>(index % 5) * 160 &&
               cell->y() == static_cast<float>(index / 5) * 160;
    }
    // Walks the scene roots because the room must be found while it is inactive too.
    static engine::GameObject* roomScene() {
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
            for (auto* root : engine::SceneManager::GetSceneAt(i)->GetRootGameObjects())
                if (root->name() == "Room") return root;
        return nullptr;
    }
    static bool storySceneLoaded() { return engine::SceneManager::GetSceneByName("AdScene") != nullptr; }
    // Compares with the light saved by open(), so it needs that call first.
    void expectMainSceneBack() {
        EXPECT_FALSE(storySceneLoaded());
        EXPECT_EQ(ADPlay_3_2::Instance(), nullptr);
        EXPECT_EQ(engine::RenderSettings::ambientLight(), ambientBefore);
        ASSERT_NE(roomScene(), nullptr);
        EXPECT_TRUE(roomScene()->activeSelf());
        EXPECT_TRUE(
            engine::GameObject::Find("CameraRoom/CameraRoom")->GetComponent<engine::Camera>()->enabled());
        EXPECT_TRUE(roomView()->activeSelf());
        EXPECT_EQ(window(kMerge), nullptr);
    }

    engine::Color ambientBefore;
    // Set by open() and used only while the game's window exists.
    GComponent* win = nullptr;
    GComponent* board = nullptr;
};

TEST_F(DragMergeTest, TheKitchenIsRenovatedByTwoGoalsOnItsStorySceneWhichGoesWithTheGame) {
    open();
    ADPlay_3_2* story = ADPlay_3_2::Instance();
    ASSERT_NE(story, nullptr);
    EXPECT_TRUE(storySceneLoaded());
    EXPECT_EQ(engine::RenderSettings::ambientLight(), ADPlay_3_2::kStoryLight);
    EXPECT_FALSE(roomScene()->activeSelf());
    EXPECT_FALSE(engine::GameObject::Find("CameraRoom")
                     ->child("CameraRoom")
                     ->GetComponent<engine::Camera>()
                     ->enabled());
    EXPECT_FALSE(roomView()->activeSelf());
    EXPECT_GE(triggeredAt(story->cameraAni.get(), "t0"), 0) << "2 s after the scene came up";
    EXPECT_EQ(piece(0), std::make_pair(0, 0));
    EXPECT_EQ(piece(24), std::make_pair(0, 0));

    // Two type-0 pieces make a stage-1 piece, and the origin empties.
    drop(0, 2);
    EXPECT_EQ(piece(2), std::make_pair(0, 1));
    EXPECT_EQ(piece(0), std::make_pair(-1, -1));
    EXPECT_TRUE(board->touchable());
    // A piece dropped on the empty index moves there; the hidden cell takes its old index.
    drop(1, 0);
    EXPECT_EQ(piece(0), std::make_pair(1, 0));
    EXPECT_TRUE(onItsSlot(0));
    EXPECT_EQ(piece(1), std::make_pair(-1, -1));
    // Prepares the second type-0 piece of stage 1, which the first goal needs on 22.
    drop(20, 22);
    // A stage-1 piece on a stage-0 piece of its type swaps with it.
    drop(2, 24);
    EXPECT_EQ(piece(24), std::make_pair(0, 1));
    EXPECT_EQ(piece(2), std::make_pair(0, 0));
    EXPECT_TRUE(onItsSlot(2) && onItsSlot(24));
    // Dropped outside the board, or back on its own slot: it goes home.
    dropBy(3, {0, 700});
    EXPECT_TRUE(onItsSlot(3));
    dropBy(3, {30, -30});
    EXPECT_TRUE(onItsSlot(3));
    // Still stage 0: a piece released on its own slot must not merge with itself.
    EXPECT_EQ(piece(3), std::make_pair(1, 0));

    // Two stage-1 pieces: the first goal. The board takes nothing until it is back.
    GObject* merged = at(22);
    // Calls drag directly, as the 0.4 s settling in drop() would delay the start time taken next.
    testing_support::drag(*app, testing_support::screenCentreOf(*at(24)), slotCentre(22), 10);
    const float goal = now();
    EXPECT_EQ(piece(22), std::make_pair(0, 2));
    EXPECT_FALSE(board->touchable());
    // Fits inside the first second of the goal, so the step change at 1.0 s is still caught as it
    // happens.
    dropBy(5, {160, 0});
    EXPECT_EQ(piece(5), std::make_pair(2, 0)) << "no drag while the goal plays";
    ASSERT_TRUE(runUntil([&] { return story->step == 1; }, 2));
    EXPECT_NEAR(now() - goal, 1.0f, kSlack);
    EXPECT_TRUE(story->newStove->activeSelf());
    EXPECT_FALSE(story->oldStove->activeSelf());
    ASSERT_TRUE(runUntil([&] { return !board->visible(); }, 3));
    EXPECT_NEAR(now() - goal, 2.5f, kSlack);
    ASSERT_TRUE(runUntil([&] { return board->visible(); }, 3));
    EXPECT_NEAR(now() - goal, 5.0f, kSlack);
    // Trigger times come from the animator's history, so they can be checked after the board is
    // back at 5.0 s.
    EXPECT_NEAR(triggeredAt(story->cameraAni.get(), "t1") - goal, 1.5f, kSlack);
    EXPECT_NEAR(triggeredAt(story->cameraAni.get(), "t2") - goal, 2.5f, kSlack);
    // The merge keeps the target's cell and raises its stage, rather than putting another cell
    // there.
    EXPECT_EQ(at(22), merged);
    EXPECT_EQ(piece(22), std::make_pair(0, 2)) << "pieces keep their stages between goals";

    // The type-4 pieces make the second goal: the renovation, then the end page.
    drop(15, 16);
    drop(18, 19);
    testing_support::drag(*app, testing_support::screenCentreOf(*at(16)), slotCentre(19), 10);
    const float second = now();
    ASSERT_TRUE(runUntil([&] { return story->chuizi->activeSelf(); }, 2));
    EXPECT_NEAR(now() - second, 1.0f, kSlack);
    EXPECT_TRUE(story->smoke->activeSelf());
    ASSERT_TRUE(runUntil([&] { return story->splash->gameObject()->activeSelf(); }, 2));
    EXPECT_NEAR(now() - second, 2.5f, kSlack);
    EXPECT_TRUE(story->glow->activeSelf());
    ASSERT_TRUE(runUntil([&] { return story->newScene->activeSelf(); }, 1));
    EXPECT_TRUE(story->newLight->activeSelf());
    EXPECT_FALSE(story->oldRoom->activeSelf());
    EXPECT_FALSE(story->chuizi->activeSelf());
    ASSERT_TRUE(runUntil([&] { return story->girlAni->lastPlayed() == "Female_success"; }, 2));
    EXPECT_NEAR(now() - second, 3.7f, kSlack);
    EXPECT_NEAR(triggeredAt(story->cameraAni.get(), "t3") - second, 3.7f, kSlack);
    EXPECT_FALSE(story->glow->activeSelf());
    EXPECT_LT(story->splash->color.a, 0.8f) << "the flash fades";
    ASSERT_TRUE(runUntil([&] { return pageOf(win, "c1") == 1; }, 4));
    EXPECT_NEAR(now() - second, 6.0f, kSlack);
    EXPECT_FALSE(board->visible());
    // After the first goal the board returned 2.5 s after hiding, so 4 s would reveal a second
    // return.
    app->advance(4);
    EXPECT_FALSE(board->visible()) << "no board after the end page";
    story->PlayStep();
    EXPECT_EQ(story->step, 3);

    // Its button unloads the story and gives everything back.
    ASSERT_TRUE(testing_support::tapGObject(*app, child(win, "btn")));
    app->runFrames(2);
    expectMainSceneBack();
}

TEST_F(DragMergeTest, ClosingWhileAStoryStepRunsGivesTheMainSceneBackAsItWas) {
    open();
    // Goals are not tied to a type: here type-4 pieces bring step 1, which type 0 brought in the
    // test above.
    drop(15, 16);
    drop(18, 19);
    testing_support::drag(*app, testing_support::screenCentreOf(*at(16)), slotCentre(19), 10);
    ASSERT_TRUE(runUntil([] { return ADPlay_3_2::Instance()->step == 1; }, 2));
    engine::Input::TapKey(engine::KeyCode::Escape);  // the back key closes it too
    app->runFrames(3);
    expectMainSceneBack();
    // Runs to about 4 s after the merge, past the story's actions due at 1.5 and 2.5 s.
    app->advance(3);  // the routines went with the scene
    expectMainSceneBack();
}

TEST(DragMergeDrop, TheNearestSlotOrNoneAtTheBoardsEdges) {
    struct Case {
        Vector2 at;
        int index;
    };
    // Points are a piece's top-left corner, so slot 0 rests at (0, 0) and the slot changes half a
    // cell on, at 80. (320, 480) is column 2, row 3: 3 * 5 + 2 = 17. Both limits, -80 and 720,
    // already count as outside.
    const Case cases[] = {
        {{0, 0}, 0},    {{-79, -79}, 0},  {{-80, 0}, -1},     {{0, -80}, -1},
        {{720, 0}, -1}, {{0, 720}, -1},   {{719, 719}, 24},   {{79, 0}, 0},
        {{80, 0}, 1},   {{320, 480}, 17}, {{-1000, 300}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(ADPlayUI3::GetPosIndex(c.at), c.index) << c.at.x << ", " << c.at.y;
}

}  // namespace
