/*
 * Checks input scripts at three depths: the parser that turns lines of text into press, move,
 * release, key, typing and screenshot steps, those steps fed by hand into a running scene, and the
 * player's whole loop driven by a script file. For the middle group, play() feeds a script frame
 * and then runs one engine frame, so the widgets meet the input in that same frame. Script frames
 * start at 1 while the engine keeps its own count, and frameOf translates between them. A test
 * that plays a script in parts has to go on from the frame where it stopped.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/IPointerDownHandler.h"
#include "engine/canvas/IPointerUpHandler.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/window/InputScript.h"
#include "engine/window/WindowPlayer.h"
#include "tests/engine/window/WindowTestSupport.h"

using namespace engine;
using window_test::Picture;
using window_test::WindowTest;

namespace {
// When the finger went down and came up on it, in frames of the run.
class PressRecorder : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData&) override { down = Time::frameCount(); }
    void OnPointerUp(PointerEventData&) override { up = Time::frameCount(); }
    int down = -1, up = -1;
};

// Counts the frames that saw the back key go down.
class BackKeyWatcher : public Behaviour {
public:
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) frames.push_back(Time::frameCount());
    }
    std::vector<int> frames;
};

// A failed parse is recorded without stopping the test, and the caller gets a script with no steps
// instead of an empty optional it would have to guard against.
InputScript parse(const std::string& text) {
    std::string error;
    auto s = InputScript::Parse(text, error);
    EXPECT_TRUE(s.has_value()) << error;
    return s ? *s : InputScript{};
}

class InputScriptTest : public WindowTest {
protected:
    // Plays frames first..last as the player's loop does: the script's input, then the frame.
    void play(const InputScript& script, long last) { play(script, 1, last); }
    void play(const InputScript& script, long first, long last) {
        for (long f = first; f <= last; ++f) {
            // The input has to be in place before the frame runs. Swapped, a press scripted for
            // frame 5 would be met one engine frame later and frameOf would be off by one.
            script.feed(f);
            app.runFrames(1);
            frameOf[f] = Time::frameCount();
        }
    }
    std::map<long, int> frameOf;  // script frame -> the engine's frame count
};
}  // namespace

TEST(InputScriptParse, BadLinesAreNamedAndNothingIsPlayed) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Each expected text is a fragment looked for inside the message; the first two also pin the
    // script's name and the line number.
    const Case cases[] = {
        {"tap 10 10", "script:2: a step reads 'at <frame> <action> ...'"},
        {"at 0 tap 10 10", "script:2: '0' is not a frame"},
        {"at 1.5 tap 10 10", "'1.5' is not a frame"},
        {"at x tap 10 10", "'x' is not a frame"},
        {"at 5 tap 10", "tap takes <x> <y>"},
        {"at 5 tap 10 10 10", "tap takes <x> <y>"},
        {"at 5 tap ten 10", "a position is two numbers"},
        {"at 5 tap nan 10", "a position is two numbers"},
        {"at 5 hold 10 10", "hold takes <x> <y> <frames>"},
        {"at 5 hold 10 10 0", "hold lasts a whole number of frames from 1"},
        {"at 5 drag 1 2 3 4", "drag takes <x1> <y1> <x2> <y2> <frames>"},
        {"at 5 drag 1 2 3 4 0", "a drag lasts 1 to 100000 frames"},
        {"at 5 key", "key takes one key name"},
        {"at 5 key hyper", "unknown key 'hyper'"},
        {"at 5 type", "type takes the text to type"},
        {"at 5 screenshot", "screenshot takes one file name"},
        {"at 5 screenshot a b", "screenshot takes one file name"},
        {"at 5 quit now", "quit takes nothing after it"},
        {"at 5 swipe 1 2", "unknown action 'swipe'"},
    };
    for (auto& c : cases) {
        std::string error;
        auto s = InputScript::Parse(std::string("at 1 tap 5 5\n") + c.line + "\nat 9 key escape\n", error);
        EXPECT_FALSE(s.has_value()) << c.line;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
    }
    std::string error;
    // A file that cannot be opened ends like a bad line: no script, and the reason in error.
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST(InputScriptParse, StepsComeOutInFrameOrderWithTheirEnds) {
    auto s = parse(
        "# a demonstration\n"
        "\n"
        "at 30 drag 100 100 300 500 4   # along the board\n"
        "  AT 10 TAP 540 960\n"
        "at 10 key Back\n"
        "at 12 hold 1 2 20\n"
        "at 40 type hello  world\n"
        "at 50 screenshot shots/end.png\n");
    using K = InputScript::Step::Kind;
    // A tap is a press and a release one frame later (10 and 11). A hold of 20 frames from 12
    // releases on 32. A drag of 4 frames from 30 presses on 30, moves on 31 to 34 and releases on
    // 35.
    std::vector<std::pair<long, K>> got;
    for (auto& st : s.steps()) got.push_back({st.frame, st.kind});
    std::vector<std::pair<long, K>> want = {
        {10, K::Press},   {10, K::Key},  {11, K::Release},    {12, K::Press}, {30, K::Press},
        {31, K::Move},    {32, K::Move}, {33, K::Move},       {34, K::Move},  {32, K::Release},
        {35, K::Release}, {40, K::Type}, {50, K::Screenshot},
    };
    // The sort must be stable, because steps that share a frame keep the order of their lines: on
    // 10 the press comes before the key, and on 32 the drag's move comes before the hold's
    // release, the drag being written first.
    std::stable_sort(want.begin(), want.end(), [](auto& a, auto& b) { return a.first < b.first; });
    EXPECT_EQ(got, want);
    EXPECT_EQ(s.lastFrame(), 50);
    EXPECT_EQ(s.steps()[1].key, KeyCode::Escape);
    // Index 9 is the move of frame 34, after the steps of 10, 10, 11, 12, 30, 31, 32, 32 and 33.
    // It has to land exactly on the drag's end point.
    auto& lastMove = s.steps()[9];
    ASSERT_EQ(lastMove.kind, K::Move);
    EXPECT_EQ(lastMove.position, (Vector2{300, 500}));
    // The two spaces inside the typed text survive; it is not split into words and joined again.
    EXPECT_EQ(s.steps()[11].text, "hello  world");
    EXPECT_EQ(s.screenshotsAfter(50), std::vector<std::string>{"shots/end.png"});
    EXPECT_TRUE(s.screenshotsAfter(49).empty());
    // Left alone the tap would last until its release on 101, and it is written first, so neither
    // line order nor the highest frame decides here.
    EXPECT_EQ(parse("at 100 tap 1 1\nat 20 quit\n").lastFrame(), 20) << "a quit ends the run early";
}

TEST(InputScriptParse, KeyNames) {
    EXPECT_EQ(InputScript::KeyNamed("escape"), KeyCode::Escape);
    EXPECT_EQ(InputScript::KeyNamed("RETURN"), KeyCode::Return);
    EXPECT_EQ(InputScript::KeyNamed("q"), KeyCode::Q);
    EXPECT_EQ(InputScript::KeyNamed("7"), KeyCode::Alpha7);
    EXPECT_EQ(InputScript::KeyNamed("f10"), KeyCode::F10);
    // A name that fits no key gives None, which is how a caller tells that it is unknown.
    EXPECT_EQ(InputScript::KeyNamed("f13"), KeyCode::None);
    EXPECT_EQ(InputScript::KeyNamed("left"), KeyCode::LeftArrow);
}

TEST_F(InputScriptTest, AScriptedTapOnAButtonsRectRunsItsClick) {
    int clicks = 0, other = 0;
    button("ok", root, 400, 800, 280, 120, clicks);
    button("other", root, 400, 1000, 280, 120, other);
    // The first tap hits the middle of "ok": 400 + 280 / 2 = 540 and 800 + 120 / 2 = 860. It
    // presses on 5 and releases on 6, and the click belongs to the release.
    auto script = parse("at 5 tap 540 860\nat 20 tap 100 100\n");
    play(script, 5);
    EXPECT_EQ(clicks, 0) << "the finger is still down";
    play(script, 6, 6);
    EXPECT_EQ(clicks, 1);
    play(script, 7, script.lastFrame());
    EXPECT_EQ(clicks, 1) << "a tap on nothing clicks nothing";
    EXPECT_EQ(other, 0);
}

TEST_F(InputScriptTest, AHoldKeepsTheFingerDownForItsFrames) {
    auto* rec = box("target", root, 0, 0, 500, 500)->AddComponent<PressRecorder>();
    auto script = parse("at 3 hold 250 250 45\n");
    play(script, script.lastFrame());
    // Still -1 if the press never reached the recorder; stopping here keeps the difference below
    // from being taken between two unset values.
    ASSERT_GE(rec->down, 0);
    EXPECT_EQ(rec->down, frameOf[3]);
    EXPECT_EQ(rec->up - rec->down, 45);
}

TEST_F(InputScriptTest, AScriptedDragScrollsAListByTheFingersWay) {
    auto* view = box("Scroll View", root, 100, 100, 400, 600);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Without inertia the list stops with the finger, and Unrestricted movement keeps the edges
    // from pulling it back, so its travel equals the finger's.
    scroll->inertia = false;
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    auto* content = place("Content", view, 0, 0, 400, 1500);
    scroll->content = content;
    float before = content->transform().anchoredPosition.y;
    // Pressed on 2, moved on 3 to 7 and released on 8, the last frame played. The finger goes up
    // by 550 - 300 = 250.
    play(parse("at 2 drag 300 300 300 550 5\n"), 8);
    EXPECT_FLOAT_EQ(content->transform().anchoredPosition.y - before, 250);
}

TEST_F(InputScriptTest, KeysAndTypingArriveOnTheirFrame) {
    auto* watcher = GameObject::Create("watcher")->AddComponent<BackKeyWatcher>();
    auto* fieldObject = box("field", root, 100, 100, 600, 120);
    auto* field = fieldObject->AddComponent<InputField>();
    field->textComponent = place("label", fieldObject, 0, 0, 600, 120)->AddComponent<Text>();
    // The tap comes before the typing because the field must have the focus to take text. The
    // trailing bytes are one UTF-8 character, so typing has to carry more than ASCII.
    play(parse("at 4 key escape\nat 6 tap 300 160\nat 9 type Lily \xE8\x8E\x89\n"), 10);
    // Exactly one entry: the key counts as going down on frame 4 and not again on the frames after
    // it.
    EXPECT_EQ(watcher->frames, std::vector<int>{frameOf[4]});
    EXPECT_EQ(field->text(), "Lily \xE8\x8E\x89");
}

// The player's loop: the script plays on virtual time and its screenshots are the frames it names.
TEST_F(InputScriptTest, ThePlayersLoopPlaysAScriptAndKeepsItsScreenshots) {
    int clicks = 0;
    auto* b = button("ok", root, 400, 800, 280, 120, clicks);
    subs.push_back(b->onClick.Subscribe([b] {
        b->GetComponent<Image>()->color = Color{0.2f, 0.8f, 0.3f, 1};
    }));
    std::string before = dir.file("before.png"), after = dir.file("after.png");
    std::string path = dir.file("demo.txt");
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Run reads it. The shots fall on either side of the tap's frames 3 and 4.
    std::ofstream(path) << "at 2 screenshot " << before << "\nat 3 tap 540 860\nat 6 screenshot " << after
                        << "\n";

    WindowPlayer::Options o;
    o.offscreen = true;
    o.script = path;
    EXPECT_EQ(WindowPlayer::Run(app, o), 0);
    EXPECT_EQ(clicks, 1);
    Picture a = Picture::Load(before), z = Picture::Load(after);
    window_test::keepForReview(after);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(z.empty());
    EXPECT_EQ(a.atDesign({540, 860}), (window_test::Rgb{255, 255, 255}));
    // The click handler's colour in bytes: 0.2, 0.8 and 0.3 of 255 are 51, 204 and about 77.
    EXPECT_TRUE(z.atDesign({540, 860}).near({51, 204, 77}));

    std::ofstream(path) << "at 1 tap 1 1\nat 2 jump\n";
    EXPECT_EQ(WindowPlayer::Run(app, o), 2) << "a script that does not read is not played";
    EXPECT_EQ(clicks, 1);
}
