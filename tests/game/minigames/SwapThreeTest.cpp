#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/GLoader3D.h"
#include "engine/toolkit/Transition.h"
#include "game/minigames/ADPlay2DUI.h"
#include "game/minigames/ADPlayUI.h"
#include "game/minigames/ADPlay_3.h"
#include "game/ui/BaseSprite.h"
#include "game/ui/UILayerManager.h"
#include "tests/game/minigames/MiniGamesFixture.h"
#include "tests/support/UiInput.h"

using engine::GComponent;
using engine::GObject;
using engine::SkeletonAnimation;
using engine::Vector2;

namespace {

constexpr float kSlack = 3.0f / 60;  // a timer fires on the first frame its time has come
constexpr float kSwipe = 120;        // screen pixels, well past the few a swipe needs

// How each puzzle is solved: the cell swiped and the way (screen pixels, y up).
struct Solution {
    int cell;
    Vector2 by;
    std::vector<int> line;  // the positions of the target line it makes
};
const Solution kSolutions[] = {
    {6, {kSwipe, 0}, {0, 3, 6}},   // 6 and 7 trade: column 0 of type 0
    {0, {0, -kSwipe}, {0, 1, 2}},  // 0 and 3 trade: row 0 of type 3
    {7, {kSwipe, 0}, {2, 5, 8}},   // 7 and 8 trade: column 2 of type 6
};

// The moment a track was given that animation, -1 when it never was.
float startOf(const SkeletonAnimation* skeleton, int track, const std::string& animation, bool loop) {
    if (!skeleton) return -1;
    for (const auto& r : skeleton->history())
        if (r.kind == SkeletonAnimation::Record::Kind::Start && r.track == track &&
            r.animation == animation && r.loop == loop)
            return r.time;
    return -1;
}

float playedAt(const engine::Animator* animator, const std::string& clip) {
    if (!animator) return -1;
    for (const auto& r : animator->history())
        if (r.kind == engine::Animator::Record::Kind::Play && r.name == clip) return r.time;
    return -1;
}

class SwapThreeTest : public minigames_test::MiniGamesTest {
protected:
    GObject* cell(GComponent* win, int p) { return child(win, "Board/cell" + std::to_string(p)); }
    // The puzzle's layout stands: its first and last cells show its pieces (no cell starts on those).
    bool boardShows(GComponent* win, int puzzle) {
        static const int firstType[] = {0, 4, 7}, lastType[] = {2, 4, 7};
        GObject *c0 = cell(win, 0), *c8 = cell(win, 8);
        return c0 && c8 && c0->visible() && c8->visible() && pageOf(c0, "c1") == firstType[puzzle] &&
               pageOf(c8, "c1") == lastType[puzzle];
    }
    // Solves the puzzle by a swipe and returns the moment its line vanished.
    float solve(GComponent* win, int puzzle) {
        const Solution& s = kSolutions[puzzle];
        swipe(cell(win, s.cell), s.by);
        EXPECT_TRUE(runUntil([&] { return !cell(win, s.line[0])->visible(); }, 2)) << "puzzle " << puzzle;
        const float at = now();
        for (int p : s.line)
            EXPECT_FALSE(cell(win, p)->visible()) << "puzzle " << puzzle << " position " << p;
        return at;
    }
    SkeletonAnimation* skeletonIn(GComponent* win, const std::string& slot) {
        auto* loader = dynamic_cast<engine::GLoader3D*>(child(win, slot + "/loader"));
        engine::GameObject* placed = loader ? loader->wrapTarget() : nullptr;
        return placed ? placed->GetComponent<SkeletonAnimation>() : nullptr;
    }
    static ADPlay_3* cabinStory() {
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
            for (auto* root : engine::SceneManager::GetSceneAt(i)->GetRootGameObjects())
                if (auto* story = root->GetComponentInChildren<ADPlay_3>()) return story;
        return nullptr;
    }
};

TEST_F(SwapThreeTest, TheNurseryIsPlayedThroughItsThreePuzzlesWithItsStoryOnTime) {
    openGame("btn2D");
    EXPECT_EQ(window(kMenu), nullptr);
    EXPECT_FALSE(roomView()->activeSelf());
    GComponent* win = window(k2D);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(runUntil([&] { return boardShows(win, 0); }, 3)) << "the first board";

    // Every template is placed where the story needs it; the wood waits for its step.
    for (const char* slot :
         {"fire1", "fire5", "water1", "water2", "wind1", "wind3", "role", "window", "lamp"}) {
        auto* loader = dynamic_cast<engine::GLoader3D*>(child(win, std::string(slot) + "/loader"));
        ASSERT_NE(loader, nullptr) << slot;
        EXPECT_NE(loader->wrapTarget(), nullptr) << slot;
    }
    auto* wood = dynamic_cast<engine::GLoader3D*>(child(win, "wood/loader"));
    EXPECT_EQ(wood->wrapTarget(), nullptr);
    SkeletonAnimation* role = skeletonIn(win, "role");
    SkeletonAnimation* windowAni = skeletonIn(win, "window");
    SkeletonAnimation* water1 = skeletonIn(win, "water1");
    SkeletonAnimation* water2 = skeletonIn(win, "water2");
    ASSERT_TRUE(role && windowAni && water1 && water2);

    // Puzzle 0: the planks go up and the draught stops; the window settles, the baby starts and cries.
    float line = solve(win, 0);
    app->advance(0.5 + kSlack);
    EXPECT_NE(wood->wrapTarget(), nullptr);
    EXPECT_FALSE(child(win, "wind1")->visible());
    EXPECT_TRUE(child(win, "wind2")->visible());
    ASSERT_TRUE(runUntil([&] { return boardShows(win, 1); }, 5));
    EXPECT_NEAR(now() - line, 4.0f, kSlack);
    EXPECT_NEAR(startOf(windowAni, 1, "idle", true) - line, 1.5f, kSlack);
    EXPECT_EQ(windowAni->GetCurrent(0), nullptr) << "its tracks were cleared first";
    const float shock = startOf(role, 1, "2.shock", false);
    EXPECT_NEAR(shock - line, 1.5f, kSlack);
    EXPECT_NEAR(startOf(role, 2, "3.babycry_loop", true) - line, 4.0f, kSlack);
    bool shockCompleted = false;
    for (const auto& r : role->history())
        if (r.kind == SkeletonAnimation::Record::Kind::Complete && r.animation == "2.shock") {
            EXPECT_NEAR(r.time - shock, 1.5f, 1e-3f) << "the shock's own length";
            shockCompleted = true;
        }
    EXPECT_TRUE(shockCompleted);

    // Puzzle 1: milk, kindness, then the water runs and the baby starts again.
    line = solve(win, 1);
    ASSERT_TRUE(runUntil([&] { return boardShows(win, 2); }, 6));
    EXPECT_NEAR(now() - line, 4.16f, kSlack);
    EXPECT_NEAR(startOf(role, 3, "4.milk", false) - line, 0.5f, kSlack);
    EXPECT_NEAR(startOf(role, 4, "5.kind_loop", true) - line, 2.83f, kSlack);
    EXPECT_NEAR(startOf(role, 5, "6.shock2", false) - line, 4.16f, kSlack);
    EXPECT_NEAR(startOf(water1, 1, "long", true) - line, 4.16f, kSlack);
    EXPECT_NEAR(startOf(water2, 1, "long", true) - line, 4.16f, kSlack);

    // Puzzle 2: the holes are mended, the water goes, and the end page follows.
    line = solve(win, 2);
    app->advance(0.5 + kSlack);
    EXPECT_FALSE(child(win, "bg/hole1")->visible());
    EXPECT_FALSE(child(win, "bg/hole2")->visible());
    EXPECT_FALSE(child(win, "water1")->visible());
    EXPECT_FALSE(child(win, "water2")->visible());
    EXPECT_NEAR(startOf(role, 6, "5.kind_loop", true) - line, 0.5f, kSlack);
    ASSERT_TRUE(runUntil([&] { return pageOf(win, "c1") == 1; }, 4)) << "the end page";
    EXPECT_NEAR(now() - line, 3.0f, kSlack);
    EXPECT_FALSE(child(win, "Board")->displayed());
    EXPECT_TRUE(child(win, "btn")->displayed());

    // Its button closes the game and gives the room back.
    engine::Ref<GComponent> view = win;
    ASSERT_TRUE(testing_support::tapGObject(*app, child(win, "btn")));
    EXPECT_FALSE(view);
    EXPECT_TRUE(roomView()->activeSelf());
    EXPECT_EQ(ZQ::Scripts::Core::UILayerManager::instance()->ChildrenNum, 0);
}

TEST_F(SwapThreeTest, TheCabinStoryStepsWithEachTargetLineAndGoesWithTheGame) {
    openGame("btn3D");
    ASSERT_TRUE(runUntil([] { return window(k3D) != nullptr; }, 2));
    GComponent* win = window(k3D);
    ADPlay_3* story = cabinStory();
    ASSERT_NE(story, nullptr);
    engine::Ref<engine::GameObject> storyObject = story->gameObject();
    EXPECT_FALSE(win->visible()) << "hidden until its board is built";
    ASSERT_TRUE(runUntil([&] { return win->visible() && boardShows(win, 0); }, 2));
    EXPECT_TRUE(runUntil([&] { return story->cameraAni->lastPlayed() == "Camera1"; }, 0.1));
    EXPECT_FALSE(story->cloth->activeSelf());
    EXPECT_FALSE(story->fire->activeSelf());
    EXPECT_FALSE(story->newRoom->activeSelf());

    const char* clips[] = {"Camera2", "Camera3", "Camera4"};
    for (int puzzle = 0; puzzle < 3; ++puzzle) {
        SCOPED_TRACE(puzzle);
        const float line = solve(win, puzzle);
        ASSERT_TRUE(runUntil([&] { return story->step == puzzle + 1; }, 1));
        EXPECT_NEAR(now() - line, 0.5f, kSlack);
        if (puzzle < 2) {
            ASSERT_TRUE(runUntil([&] { return boardShows(win, puzzle + 1); }, 3));
        } else {
            ASSERT_TRUE(runUntil([&] { return pageOf(win, "c1") == 1; }, 3));
        }
        EXPECT_NEAR(now() - line, 2.0f, kSlack);
        EXPECT_NEAR(playedAt(story->cameraAni.get(), clips[puzzle]) - line, 1.0f, kSlack);
    }
    EXPECT_NEAR(playedAt(story->girlAni.get(), "Take 002") - playedAt(story->cameraAni.get(), "Camera2"),
                -0.5f, kSlack);
    EXPECT_TRUE(story->cloth->activeSelf());
    EXPECT_FALSE(story->cobwebs->activeSelf());
    EXPECT_TRUE(story->fire->activeSelf());
    EXPECT_FALSE(story->oldRoom->activeSelf());
    EXPECT_TRUE(story->newRoom->activeSelf());
    EXPECT_TRUE(story->wall->activeSelf());
    EXPECT_TRUE(story->snow->activeSelf());

    // A fourth step counts and changes nothing.
    story->PlayStep();
    app->advance(1);
    EXPECT_EQ(story->step, 4);
    EXPECT_EQ(story->cameraAni->lastPlayed(), "Camera4");

    ASSERT_TRUE(testing_support::tapGObject(*app, child(win, "cloBtn")));
    app->runFrames(1);
    EXPECT_FALSE(storyObject) << "the story object goes with the game";
    EXPECT_EQ(window(k3D), nullptr);
    EXPECT_TRUE(roomView()->activeSelf());
}

TEST_F(SwapThreeTest, HoldingTheDevelopmentKeyStepsTheCabinStoryAboutEveryHalfSecond) {
    openGame("btn3D");
    ASSERT_TRUE(runUntil([] { return window(k3D) != nullptr; }, 2));
    ADPlay_3* story = cabinStory();
    ASSERT_NE(story, nullptr);
    app->advance(1);
    engine::Input::PressKey(engine::KeyCode::L);
    app->advance(1.2);  // steps at once, after about 0.5 s and after about 1 s
    engine::Input::ReleaseKey(engine::KeyCode::L);
    app->advance(1);
    EXPECT_EQ(story->step, 3);
    EXPECT_EQ(story->cameraAni->lastPlayed(), "Camera4");
    EXPECT_TRUE(story->newRoom->activeSelf());
}

TEST_F(SwapThreeTest, StoryPiecesThatArriveLateOrNeverLeaveAGameThatCanStillBeLeft) {
    auto& script = engine::AssetCatalog::script();
    // Closed before its pieces came: they are dropped when they come, and nothing is placed.
    script.delayFrames = 30;
    openGame("btn2D");
    GComponent* win = window(k2D);
    ASSERT_NE(win, nullptr);
    engine::Input::TapKey(engine::KeyCode::Escape);
    app->runFrames(2);
    EXPECT_EQ(window(k2D), nullptr);
    EXPECT_TRUE(roomView()->activeSelf());
    app->advance(1);
    EXPECT_FALSE(engine::Log::Contains("bbbb"));
    EXPECT_EQ(BaseSprite::openCount(), 0);

    // A piece that never loads: no board, but the X still closes the game.
    script.delayFrames = 1;
    script.failingTemplates = {ADPlay2DUI::kLamp};
    openGame("btn2D");
    win = window(k2D);
    app->advance(2);
    EXPECT_NE(pageOf(cell(win, 8), "c1"), 2) << "the first board is never built";
    EXPECT_FALSE(engine::Log::Contains("bbbb"));
    ASSERT_TRUE(testing_support::tapGObject(*app, child(win, "cloBtn")));
    EXPECT_EQ(window(k2D), nullptr);
    EXPECT_TRUE(roomView()->activeSelf());

    // The cabin without its story opens no window and gives the room back.
    script.failingTemplates = {ADPlayUI::kStory};
    openGame("btn3D");
    app->advance(1);
    EXPECT_EQ(window(k3D), nullptr);
    EXPECT_EQ(cabinStory(), nullptr);
    EXPECT_TRUE(roomView()->activeSelf());
    EXPECT_EQ(BaseSprite::openCount(), 0);
    script.failingTemplates.clear();
}

// The board's rules on layouts of the test's own, which make the moves the shipped puzzles never offer.
class SwapBoardRulesTest : public SwapThreeTest {
protected:
    void SetUp() override {
        SwapThreeTest::SetUp();
        game = BaseSprite::Show<ADPlayUI>();
        ASSERT_TRUE(runUntil([&] { return window(k3D) && window(k3D)->visible(); }, 3));
        win = window(k3D);
    }
    void layout(std::vector<int> cells) {
        game->mapList[game->GameIndex] = std::move(cells);
        game->SetBoardView();
        app->runFrames(1);
    }
    std::vector<int> board() {
        std::vector<int> types;
        for (int p = 0; p < 9; ++p)
            types.push_back(cell(win, p)->visible() ? pageOf(cell(win, p), "c1") : -1);
        return types;
    }
    void settle() { app->advance(1); }

    std::shared_ptr<ADPlayUI> game;
    GComponent* win = nullptr;
};

TEST_F(SwapBoardRulesTest, SwipesOffTheBoardOrTooShortDoNothingAndTheBoardStaysUsable) {
    layout({0, 1, 2, 3, 4, 5, 6, 7, 8});
    const std::vector<int> start = board();
    struct Refused {
        int cell;
        Vector2 by;
    };
    const Refused refused[] = {
        {0, {-kSwipe, 0}}, {3, {-kSwipe, 0}}, {6, {-kSwipe, 0}},  // left from the first column
        {2, {kSwipe, 0}},  {5, {kSwipe, 0}},  {8, {kSwipe, 0}},   // right from the last column
        {0, {0, kSwipe}},  {1, {0, kSwipe}},  {2, {0, kSwipe}},   // up from the top row
        {6, {0, -kSwipe}}, {7, {0, -kSwipe}}, {8, {0, -kSwipe}},  // down from the bottom row
        {4, {2, 2}},                                              // three units or less
    };
    for (const auto& r : refused) {
        swipe(cell(win, r.cell), r.by);
        settle();
        EXPECT_EQ(board(), start) << "cell " << r.cell << " by " << r.by.x << "," << r.by.y;
        EXPECT_FALSE(game->isBusy);
    }

    // A finger that first moves too little, then far enough, exchanges on the later move.
    GObject* middle = cell(win, 4);
    Vector2 from = testing_support::screenCentreOf(*cell(win, 4));
    engine::Input::PressPointer(from);
    app->runFrames(1);
    engine::Input::MovePointer(from + Vector2{2, 0});
    app->runFrames(1);
    EXPECT_FALSE(game->isBusy);
    engine::Input::MovePointer(from + Vector2{40, 0});
    app->runFrames(1);
    EXPECT_TRUE(game->isBusy);
    engine::Input::ReleasePointer(from + Vector2{40, 0});
    settle();
    EXPECT_EQ(board(), start) << "no line: both went back";
    EXPECT_EQ(cell(win, 4), middle) << "and took their names back";
    EXPECT_EQ(middle->xy(), (Vector2{210, 210}));

    // A diagonal of equal sides is vertical: up from 4 is 1.
    game->tarIndex = -1;
    swipe(cell(win, 4), {-30, 30}, 3);
    EXPECT_EQ(game->tarIndex, 1);
    settle();
    EXPECT_EQ(board(), start);
}

TEST_F(SwapBoardRulesTest, OnlyATargetLineMovesTheStoryAndTwoLinesAtOnceMoveItOnce) {
    // A line of another type vanishes and the story stays.
    layout({1, 2, 3, 1, 4, 5, 4, 1, 6});
    swipe(cell(win, 7), {-kSwipe, 0});  // 7 to 6: column 0 of type 1
    settle();
    EXPECT_EQ(board(), (std::vector<int>{-1, 2, 3, -1, 4, 5, -1, 4, 6}));
    app->advance(3);
    EXPECT_EQ(game->GameIndex, 0);
    EXPECT_EQ(game->stroy->step, 0);

    // A piece swiped into an emptied slot makes no line: both go back, the hidden one hidden.
    swipe(cell(win, 1), {-kSwipe, 0});
    settle();
    EXPECT_EQ(board(), (std::vector<int>{-1, 2, 3, -1, 4, 5, -1, 4, 6}));
    EXPECT_FALSE(game->isBusy);

    // A swap that makes the target column and another column at once: both go, one story step.
    layout({0, 1, 2, 0, 1, 2, 1, 0, 5});
    swipe(cell(win, 6), {kSwipe, 0});
    settle();
    EXPECT_EQ(board(), (std::vector<int>{-1, -1, 2, -1, -1, 2, -1, -1, 5}));
    app->advance(2.5);
    EXPECT_EQ(game->stroy->step, 1);
    EXPECT_EQ(game->GameIndex, 1);
}

TEST_F(SwapBoardRulesTest, TouchesDuringAnExchangeAreIgnoredAndTheLastPuzzleEndsTheBoards) {
    game->GameIndex = 2;
    game->SetBoardView();
    app->runFrames(1);
    swipe(cell(win, 7), {kSwipe, 0}, 2);  // the target line of puzzle 2, still moving...
    EXPECT_TRUE(game->isBusy);
    swipe(cell(win, 0), {0, -kSwipe}, 2);  // ...so this one is not taken
    EXPECT_EQ(game->oriIndex, 7);
    app->advance(3);
    EXPECT_EQ(pageOf(win, "c1"), 1) << "the end page";
    EXPECT_EQ(game->GameIndex, 3);
    EXPECT_EQ(pageOf(cell(win, 0), "c1"), 7) << "the first cell never moved";
    EXPECT_EQ(pageOf(cell(win, 3), "c1"), 8);
    app->advance(3);
    EXPECT_EQ(game->GameIndex, 3) << "no board after the last";
}

}  // namespace
