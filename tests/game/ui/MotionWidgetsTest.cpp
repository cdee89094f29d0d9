/*
 * Puts each small motion component on a fresh object of the booted main scene, lets simulated time
 * or input run, and compares positions, scales, colours or angles with where they began.
 * Components that read their settings when enabled are wired on an inactive object, which is then
 * switched on. Timed expectations leave a tolerance, because motion advances in whole frames. The
 * tutorial, the sound switch and the pointer are shared by the whole game, so a test sets the
 * state it needs first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "game/core/AudioController.h"
#include "game/progression/TutorialController.h"
#include "game/ui/Anim.h"
#include "game/ui/ButtonAutoMove.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/LayoutGroupDrag.h"
#include "game/ui/MoveCamera.h"
#include "game/ui/SizeAnim.h"
#include "game/ui/StyleSettings.h"
#include "game/ui/StyledText.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

using engine::GameObject;
using engine::Input;
using engine::Vector2;

namespace {

// The motion widgets on objects of the main scene's canvas, as a designer places them.
class MotionWidgetsTest : public testing_support::GameFixture {
protected:
    // The extra second lets the main scene settle before a test places its own objects.
    void SetUp() override {
        boot();
        app->advance(1);
    }
    // A box of the canvas at that centre and size, on top of the screens.
    static GameObject* box(const std::string& name, Vector2 centre, Vector2 size = {100, 100}) {
        auto* go = GameObject::Create(name, UIController::instance()->canvasUI->gameObject());
        auto& t = go->transform();
        // Both anchors sit in the canvas's lower left corner, so the anchored position counts from
        // there, in the same direction as the pointer coordinates used by the tests.
        t.anchorMin = t.anchorMax = {0, 0};
        t.sizeDelta = size;
        t.anchoredPosition = centre;
        return go;
    }
    // An empty list of steps counts as finished, while a default step makes the tutorial count as
    // running. The final check guards against a helper that silently had no effect.
    static void finishTutorial(bool finished) {
        if (finished)
            TutorialController::instance()->steps.clear();
        else
            testing_support::tutorialStandsAt(TutorialStep{});
        ASSERT_EQ(TutorialController::isFinish(), finished);
    }
};

TEST_F(MotionWidgetsTest, StylesGiveTheColourOfTheirFlagOrNone) {
    GameObject* go = box("Styled", {200, 200});
    auto* settings = go->AddComponent<StyleSettings>();
    const engine::Color grey{0.5f, 0.5f, 0.5f}, green{0, 1, 0}, red{1, 0, 0};
    // Two entries share the flag false and none has true, which covers both the duplicate and the
    // missing case at once.
    settings->_styles = {{false, grey}, {false, red}};
    EXPECT_EQ((*settings)[false], grey) << "the first of that flag";
    EXPECT_EQ((*settings)[true], engine::Color(0, 0, 0, 0)) << "none: fully transparent";
    settings->_styles.emplace_back(true, green);
    auto* styled = go->AddComponent<StyledText>();
    styled->_text = go->AddComponent<engine::Text>();
    styled->_settings = settings;
    styled->SetStyle(true);
    EXPECT_EQ(styled->_text->color, green);
}

TEST_F(MotionWidgetsTest, AnAnimMovesAndFadesAtOnceAndStartsOverWhereItBeganWhenEnabledAgain) {
    GameObject* go = box("Hint", {300, 400});
    // Inactive while it is wired, so that enabling it finds the image, duration and list of moves
    // in place.
    go->SetActive(false);
    auto* anim = go->AddComponent<Anim>();
    anim->image = go->AddComponent<engine::Image>();
    anim->duration = 1;
    // Both run linearly over one second: after half of it the box is about 25 units up and the
    // alpha, on its way from 1 to 0.2, is about 0.6.
    anim->anims = {{50, AnimType::UpDown, engine::Ease::Linear}, {0.2f, AnimType::Alpha, engine::Ease::Linear}};
    go->SetActive(true);
    const float startY = go->transform().localPosition().y;
    app->advance(0.5);
    const float y = go->transform().localPosition().y;
    EXPECT_GT(y, startY + 10);
    EXPECT_LT(y, startY + 50);
    EXPECT_LT(anim->image->color.a, 0.9f) << "fading while it moves";
    app->advance(0.5);
    EXPECT_NEAR(go->transform().localPosition().y, startY + 50, 3) << "up there after a second";
    // At 1.5 s the box is halfway back, about 25 units above the start, hence below the bound of
    // 40.
    app->advance(0.5);
    EXPECT_LT(go->transform().localPosition().y, startY + 40) << "and on its way down again";

    go->SetActive(false);
    // Moved away on purpose: if the component took its start from the current position when
    // enabled, the box would stay near 0 and the check below would fail.
    go->transform().setLocalPosition({0, 0, 0});  // wherever it was left
    go->SetActive(true);
    app->runFrames(2);
    EXPECT_NEAR(go->transform().localPosition().y, startY, 3) << "the move starts over from where it began";
    app->advance(0.5);
    EXPECT_GT(go->transform().localPosition().y, startY + 10);
}

TEST_F(MotionWidgetsTest, APulseGrowsAndComesBackWithoutEnd) {
    GameObject* go = box("Badge", {500, 500});
    auto* pulse = go->AddComponent<SizeAnim>();
    pulse->scale = 1.2f;
    pulse->time = 1;
    app->runFrames(1);
    // One leg takes a second, so the scale stands at 1.2 after the first, at 1 after the second,
    // and the same again; two rounds show that it repeats.
    const float peaks[] = {1.2f, 1.0f, 1.2f, 1.0f};
    for (float at : peaks) {
        app->advance(1);
        EXPECT_NEAR(go->transform().localScale.x, at, 0.03f);
    }
}

TEST_F(MotionWidgetsTest, SideButtonsSlideOutAndBackOnlyOnceTheTutorialIsOver) {
    finishTutorial(false);
    GameObject* holder = box("Side", {540, 900}, {1080, 400});
    // Kept inactive until both lists are filled, since the mover decides when enabled whether to
    // start.
    holder->SetActive(false);
    GameObject* left = box("Left", {100, 900});
    GameObject* right = box("Right", {980, 900});
    auto* mover = holder->AddComponent<ButtonAutoMove>();
    mover->moveLefts = {left};
    mover->moveRights = {right};
    holder->SetActive(true);
    const float leftX = left->transform().localPosition().x, rightX = right->transform().localPosition().x;
    app->advance(10);
    EXPECT_FLOAT_EQ(left->transform().localPosition().x, leftX) << "the tutorial still runs";

    finishTutorial(true);
    app->advance(10);
    // Ending the tutorial does not wake a mover that was enabled while it ran; the state is looked
    // at on enabling.
    EXPECT_FLOAT_EQ(left->transform().localPosition().x, leftX) << "not until the mover is enabled again";
    holder->SetActive(false);
    holder->SetActive(true);
    // The cycle is a stay, a slide out by the offset and a slide back, the last two of equal
    // length. The advances follow these phases one by one, using the mover's own values.
    app->advance(mover->stay);
    EXPECT_FLOAT_EQ(left->transform().localPosition().x, leftX) << "it stays first";
    app->advance(mover->duration);
    EXPECT_NEAR(left->transform().localPosition().x, leftX - mover->offset, 1);
    EXPECT_NEAR(right->transform().localPosition().x, rightX + mover->offset, 1);
    app->advance(mover->duration);
    EXPECT_NEAR(left->transform().localPosition().x, leftX, 1) << "and back";
    app->advance(1);
    holder->SetActive(false);  // stopped where they are, and put back when enabled
    holder->SetActive(true);
    // No frame runs after the holder is enabled, so the buttons must be put back during the
    // enabling itself.
    EXPECT_FLOAT_EQ(left->transform().localPosition().x, leftX);
}

TEST_F(MotionWidgetsTest, AClickSoundsAndBouncesTheButton) {
    GameObject* go = box("Button", {540, 700}, {200, 120});
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = go->AddComponent<engine::Image>();
    go->AddComponent<ButtonClickSound>();
    app->runFrames(1);
    auto& device = engine::AudioDevice::current();
    // Sounds are counted against this baseline, as the boot may have played some already.
    const int before = device.count("buttonSound");
    testing_support::tapObject(*app, go);
    EXPECT_EQ(device.count("buttonSound"), before + 1);
    // Caught while still enlarged; 0.2 s later, 0.28 s after the tap, the scale must be exactly 1
    // again.
    app->advance(0.08);
    EXPECT_GT(go->transform().localScale.x, 1.1f);
    app->advance(0.2);
    EXPECT_FLOAT_EQ(go->transform().localScale.x, 1);

    // This call flips the switch rather than setting it, so the assertion below confirms that it
    // ended up off.
    AudioController::instance()->changeSound();  // sounds off: a bounce, no sound
    ASSERT_FALSE(AudioController::soundsOn());
    testing_support::tapObject(*app, go);
    EXPECT_EQ(device.count("buttonSound"), before + 1);
}

TEST_F(MotionWidgetsTest, AnUpAndDownDragScrollsTheViewSidewaysOnceItIsNotDiagonal) {
    GameObject* view = box("View", {540, 900}, {800, 400});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    view->AddComponent<engine::Image>();
    GameObject* content = GameObject::Create("Content", view);
    // Content 2000 wide in a view of 800 leaves room to scroll, so the 90 units expected below are
    // not cut short by an edge.
    content->transform().sizeDelta = {2000, 400};
    scroll->content = content;
    scroll->vertical = false;
    GameObject* row = GameObject::Create("Row", content);
    row->transform().sizeDelta = {2000, 400};
    row->AddComponent<engine::Image>();
    auto* drag = row->AddComponent<LayoutGroupDrag>();
    const float contentX = content->transform().position().x;

    Input::PressPointer({540, 900});
    app->runFrames(1);
    // Pressing alone starts no drag. The start point is therefore where the pointer stands after
    // this move, x 560, and not where it was pressed, x 540.
    Input::MovePointer({560, 900});  // the drag begins here
    app->runFrames(1);
    ASSERT_EQ(drag->startPoint, (engine::Vector3{560, 900, 0}));
    // Measured from the start point this is 30 across and 30 up; a tie leaves the direction at -1.
    Input::MovePointer({590, 930});  // as far across as up: undecided
    app->runFrames(1);
    EXPECT_EQ(drag->isHoriz, -1);
    // Now 15 across and 90 up, so the drag counts as vertical and the direction becomes 0.
    Input::MovePointer({575, 990});  // now clearly up
    app->runFrames(1);
    EXPECT_EQ(drag->isHoriz, 0);
    // The pointer rose from 900 to 990, and these 90 units are added to the content's x as kept in
    // vScroll, although the view itself does not scroll vertically.
    EXPECT_NEAR(content->transform().position().x, drag->vScroll.x + 90, 1) << "sideways by as much as it went up";
    EXPECT_NE(content->transform().position().x, contentX);
    Input::ReleasePointer({575, 990});
    app->runFrames(1);
    // Letting go resets the direction, so the next drag decides afresh.
    EXPECT_EQ(drag->isHoriz, -1);
}

TEST_F(MotionWidgetsTest, TheFreeCameraWalksTurnsAndNeverLooksPastStraightUpOrDown) {
    // The component sits on the rig and the camera is its child: walking moves the rig, while the
    // pitch is read from the camera.
    GameObject* rig = GameObject::Create("Rig");
    GameObject* cameraGo = GameObject::Create("FreeCamera", rig);
    cameraGo->AddComponent<engine::Camera>();
    auto* free = rig->AddComponent<MoveCamera>();
    free->TheCamera = cameraGo;
    free->MoveSpeed = 60;
    app->runFrames(1);
    EXPECT_FLOAT_EQ(free->DeltaRotSpeed, 1000);

    Input::PressKey(engine::KeyCode::W);
    // A speed of 60 for one second gives 60 units; the tolerance of 2 allows for a frame more or
    // less.
    app->advance(1);
    Input::ReleaseKey(engine::KeyCode::W);
    app->runFrames(1);
    EXPECT_NEAR(rig->transform().localPosition().z, 60, 2) << "forward, over the ground";

    // the finger held, the pointer swept far down and then far up
    Input::PressPointer({540, 960});
    app->runFrames(1);
    // Twenty steps of 40 take the pointer from 960 down to 160. The limit is checked after each
    // step, so even a brief overshoot would show.
    for (int i = 1; i <= 20; ++i) {
        Input::MovePointer({540, 960.0f - 40 * i});
        app->runFrames(1);
        EXPECT_LE(free->CameraRot.x, MoveCamera::kPitchLimit);
    }
    EXPECT_FLOAT_EQ(free->CameraRot.x, MoveCamera::kPitchLimit);
    // Continues from 160 up to 1760, twice the earlier sweep, because the pitch has to cross from
    // one limit to the other.
    for (int i = 1; i <= 40; ++i) {
        Input::MovePointer({540, 160.0f + 40 * i});
        app->runFrames(1);
        EXPECT_GE(free->CameraRot.x, -MoveCamera::kPitchLimit);
    }
    EXPECT_FLOAT_EQ(free->CameraRot.x, -MoveCamera::kPitchLimit);
    // The camera gets the pitch with its sign, not wrapped into 0 to 360.
    EXPECT_EQ(cameraGo->GetComponent<engine::Camera>()->eulerAngles.x, -MoveCamera::kPitchLimit);
    // Released so that the held pointer does not go on turning the camera during the cursor check.
    Input::ReleasePointer({540, 1760});
    app->runFrames(1);

    Input::TapKey(engine::KeyCode::Escape);
    app->runFrames(2);
    EXPECT_TRUE(free->HideCursor);
    EXPECT_FALSE(engine::Cursor::visible());
}

}  // namespace
