#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/toolkit/GComponent.h"
#include "engine/toolkit/GGraph.h"
#include "engine/toolkit/GRoot.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/Transition.h"
#include "tests/support/GameFixture.h"

using engine::GComponent;
using engine::GGraph;
using engine::GObject;
using engine::GRoot;
using engine::Vector2;

namespace {

// A window over the whole stage with a draggable piece "piece" (a component holding a graph "face")
// at (100, 100), 200 by 200, and a fixed graph "wall" at (600, 100). The finger is fed in stage
// points (origin top-left).
class StageTouchAndDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        GRoot& root = GRoot::inst();
        root.SetContentScaleFactor(1080, 1920);
        window = GObject::Create<GComponent>();
        window->SetSize(1080, 1920);
        root.AddChild(window);
        piece = GObject::Create<GComponent>();
        piece->name = "piece";
        piece->SetXY(100, 100);
        piece->SetSize(200, 200);
        piece->setDraggable(true);
        auto* face = GObject::Create<GGraph>();
        face->name = "face";
        face->SetSize(200, 200);
        piece->AddChild(face);
        window->AddChild(piece);
        wall = GObject::Create<GGraph>();
        wall->name = "wall";
        wall->SetXY(600, 100);
        wall->SetSize(200, 200);
        window->AddChild(wall);
        for (auto* o : {static_cast<GObject*>(piece), static_cast<GObject*>(wall)}) {
            o->onClick.Add(
                [this, o] { log.push_back("click " + std::string(o == piece ? "piece" : "wall")); });
            o->onDragStart.Add([this] { log.push_back("dragStart"); });
            o->onDragMove.Add([this] { log.push_back("dragMove"); });
            o->onDragEnd.Add([this] { log.push_back("dragEnd"); });
        }
    }
    static Vector2 input(Vector2 stage) { return {stage.x, 1920 - stage.y}; }
    void down(Vector2 p) {
        engine::Input::PressPointer(input(p));
        app.runFrames(1);
    }
    void move(Vector2 p) {
        engine::Input::MovePointer(input(p));
        app.runFrames(1);
    }
    void up(Vector2 p) {
        engine::Input::ReleasePointer(input(p));
        app.runFrames(1);
    }
    int count(const std::string& what) const {
        return static_cast<int>(std::count(log.begin(), log.end(), what));
    }

    engine::App app{testing_support::quietOptions()};
    GComponent* window = nullptr;
    GComponent* piece = nullptr;
    GGraph* wall = nullptr;
    std::vector<std::string> log;
};

TEST_F(StageTouchAndDragTest, TheStageHearsEveryTouchWhereverItIsAndMovesOnlyWhileDown) {
    auto& stage = engine::Stage::inst();
    std::vector<std::string> heard;
    auto note = [&](const char* what) {
        return [&heard, what](engine::EventContext& c) {
            heard.push_back(std::string(what) + " " + std::to_string(static_cast<int>(c.inputPosition.x)));
        };
    };
    stage.onTouchBegin.Add(note("begin"));
    stage.onTouchEnd.Add(note("end"));
    // a listener added by an object's touch begin hears the moves of that same touch
    int moves = 0;
    wall->onTouchBegin.Add([&] { stage.onTouchMove.Add(note("move")); });
    move({900, 900});  // no finger down: nothing
    down({700, 200});
    move({700, 200});  // not moved
    move({720, 200});
    move({760, 200});
    up({760, 200});
    move({800, 200});
    (void)moves;
    EXPECT_EQ(heard, (std::vector<std::string>{"begin 700", "move 720", "move 760", "end 760"}));
    EXPECT_FALSE(stage.touching);
    EXPECT_EQ(stage.touchPosition, (Vector2{760, 200}));

    heard.clear();
    down({1000, 1800});  // over nothing at all
    up({1000, 1700});    // moved before it came up: the move first
    EXPECT_EQ(heard, (std::vector<std::string>{"begin 1000", "move 1000", "end 1000"}));
}

TEST_F(StageTouchAndDragTest, ADraggableFollowsTheFingerFromItsOwnPlaceAndClicksNothing) {
    down({150, 150});  // on the piece's face
    move({155, 150});  // within the sensitivity: not a drag yet
    EXPECT_FALSE(piece->dragging());
    EXPECT_EQ(piece->xy(), (Vector2{100, 100}));
    move({250, 190});
    EXPECT_TRUE(piece->dragging());
    EXPECT_EQ(piece->xy(), (Vector2{200, 140}));
    move({450, 390});
    EXPECT_EQ(piece->xy(), (Vector2{400, 340}));
    up({450, 390});
    EXPECT_FALSE(piece->dragging());
    EXPECT_EQ(log, (std::vector<std::string>{"dragStart", "dragMove", "dragMove", "dragEnd"}));

    // A parent scaled twice as large: the piece moves half as far in its own parent's space.
    log.clear();
    window->SetScale(2, 2);
    down({820, 820});  // the piece's middle at its new place, (400, 340) scaled
    move({920, 820});
    up({920, 820});
    EXPECT_EQ(piece->xy(), (Vector2{450, 340}));
    EXPECT_EQ(count("click piece"), 0);
    window->SetScale(1, 1);

    // A short press on it clicks; one that is not draggable never moves.
    log.clear();
    down({500, 400});
    up({505, 400});
    EXPECT_EQ(log, (std::vector<std::string>{"click piece"}));
    log.clear();
    down({700, 200});
    move({900, 400});
    up({900, 400});
    EXPECT_EQ(wall->xy(), (Vector2{600, 100}));
    EXPECT_EQ(count("dragStart"), 0);
}

TEST_F(StageTouchAndDragTest, ADragEndsWithoutItsObjectWhenTheObjectGoesOrStopsBeingDraggable) {
    down({150, 150});
    move({200, 150});
    piece->setDraggable(false);
    move({300, 150});
    EXPECT_EQ(piece->xy(), (Vector2{150, 100})) << "it stays where the last step put it";
    up({300, 150});
    EXPECT_EQ(count("dragEnd"), 0);

    piece->setDraggable(true);
    down({200, 150});
    move({260, 150});
    engine::Ref<GObject> gone = piece;
    piece->Dispose();
    move({300, 150});
    up({300, 150});
    EXPECT_FALSE(gone);
    EXPECT_EQ(GRoot::inst().draggingObject(), nullptr);
}

TEST_F(StageTouchAndDragTest, ATransitionPlayedInReverseRunsFromItsEndBackToItsStart) {
    engine::TransitionDesc desc;
    desc.name = "t0";
    desc.tracks.push_back({"wall", "alpha", {{0, {0}}, {0.5f, {1}}}});
    engine::Transition* t0 = window->AddTransition(desc);
    int done = 0;
    t0->PlayReverse([&] { ++done; });
    EXPECT_FLOAT_EQ(wall->alpha(), 1);
    app.advance(0.25);
    EXPECT_NEAR(wall->alpha(), 0.5f, 0.05f);
    app.advance(0.5);
    EXPECT_FLOAT_EQ(wall->alpha(), 0);
    EXPECT_EQ(done, 1);
    t0->Play();
    app.advance(1);
    EXPECT_FLOAT_EQ(wall->alpha(), 1) << "forward again after a reverse play";
}

}  // namespace
