/*
 * Checks single tweens: easing, delay, loops, clocks, completing and killing, and the helpers for
 * transforms and widgets. A tween reads its start value through a getter when it begins and writes
 * through a setter on each step, so tests change plain floats or components and read them back
 * after running frames. Tweens belong to a target, and KillAll, CompleteAll and the destruction of
 * an object find them by it. Callbacks run in the middle of a step, so several tests kill,
 * complete, destroy or throw from inside one. The handles returned refer to tweens but do not keep
 * them alive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

// Widgets in the shapes the canvas may give them: a field, or accessors.
struct GroupLike : Component {
    // A plain public field, the simplest form the fade helper has to reach.
    float alpha = 1;
};
// Fading has no field of its own here: the helper has to go through the alpha of color and leave
// the other channels alone.
struct ImageLike : Component {
    Color color{1, 1, 1, 1};
    float fillAmount = 1;
};
// Has the same two properties as ImageLike, but only through getter and setter pairs, so a helper
// that expected fields would not compile against it.
struct AccessorWidget : Component {
    float fillAmount() const { return fill_; }
    void setFillAmount(float v) { fill_ = v; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // Starts empty where ImageLike starts full, so filling this one runs upwards.
    float fill_ = 0;
    Color color_{1, 1, 1, 1};
};

class TweenTest : public ::testing::Test {
protected:
    // Comes before the two objects below because members are initialised in order and these are
    // created while the app exists.
    App app{testing_support::quietOptions()};
    GameObject* go = GameObject::Create("target");
    GameObject* other = GameObject::Create("other");

    // A float owned by the test, tweened with `go` as its target.
    float value = 0;
    // Sets no ease, so the default one applies unless a test picks another. Tests that compare
    // values midway mostly ask for Linear to keep the numbers simple.
    TweenHandle tweenValue(float end, float duration) {
        return Tween::To(
            go, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // Turns seconds into whole frames at 60 per second; rounding keeps a product slightly below a
    // whole number from losing a frame.
    void seconds(double s) { app.runFrames(static_cast<int>(std::lround(s * 60))); }
};

struct EaseCase {
    Ease ease;
    double at;       // seconds into a 1 s tween
    float expected;  // eased progress there
};

// Adds the parameter to the ordinary fixture, so the cases below use the same value and helpers as
// the other tests.
class TweenEaseTest : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenEaseTest, ValueMidwayFollowsTheEaseAndEndsExactly) {
    const EaseCase c = GetParam();
    value = 2;  // from 2 to 6, so the start value counts
    bool done = false;
    tweenValue(6, 1).SetEase(c.ease).OnComplete([&] { done = true; });
    seconds(c.at);
    // Progress is applied to the distance of 4: OutQuad at 0.5 gives 2 + 4 * 0.75 = 5, and OutBack
    // about 6.35, beyond the end value.
    EXPECT_NEAR(value, 2 + 4 * c.expected, 1e-4);
    EXPECT_FALSE(done);
    seconds(1 - c.at);
    // Compared exactly: the last step has to write the end value itself, not the result of a
    // formula that comes close to it.
    EXPECT_EQ(value, 6);
    EXPECT_TRUE(done);
}

// The in-out shapes are sampled at 0.25 because at 0.5 they are symmetric and pass through 0.5,
// where they could not be told from Linear. InOutQuad at 0.25 gives 2 * 0.25 * 0.25 = 0.125.
INSTANTIATE_TEST_SUITE_P(
    Eases, TweenEaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.5, 0.5f}, EaseCase{Ease::OutQuad, 0.5, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.25, 0.125f}, EaseCase{Ease::InCubic, 0.5, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5, 0.875f}, EaseCase{Ease::InOutSine, 0.25, 0.1464466f},
                      EaseCase{Ease::OutBack, 0.5, 1.0876975f},  // overshoots
                      EaseCase{Ease::OutElastic, 0.5, 1.015625f},
                      EaseCase{Ease::InOutElastic, 0.25, 0.0119694f},
                      EaseCase{Ease::OutBounce, 0.5, 0.765625f},
                      EaseCase{Ease::InOutBounce, 0.25, 0.1171875f}));

TEST_F(TweenTest, DefaultEaseAndBadEaseValues) {
    tweenValue(1, 1);
    seconds(0.5);
    EXPECT_NEAR(value, 0.75f, 1e-4);                                        // OutQuad
    EXPECT_FLOAT_EQ(Easing::Evaluate(static_cast<Ease>(999), 0.3f), 0.3f);  // unknown: linear
    // A progress that is not a number becomes 0, so it does not spread into the tweened value.
    EXPECT_EQ(Easing::Evaluate(Ease::OutElastic, std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
    go->transform().localScale = {1, 1, 1};
    Tween::Scale(go, 3.0f, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    seconds(0.25);
    EXPECT_EQ(go->transform().localScale, Vector3(1, 1, 1));
    go->transform().localScale = {2, 2, 2};  // changed during the delay: the tween starts from here
    // One second in total, less the delay of 0.5, leaves half of the way from 2 to 3. Had the
    // start been read at creation, this would be 2.
    seconds(0.75);
    EXPECT_NEAR(go->transform().localScale.x, 2.5f, 1e-4);
    seconds(0.5);
    EXPECT_EQ(go->transform().localScale, Vector3(3, 3, 3));
}

TEST_F(TweenTest, RestartLoopsJumpBackAndYoyoLoopsRunBack) {
    float restart = 0, yoyo = 0;
    int restartDone = 0, yoyoDone = 0;
    Tween::To(
        go, [&] { return restart; }, [&](float v) { restart = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Restart)
        .OnComplete([&] { ++restartDone; });
    Tween::To(
        go, [&] { return yoyo; }, [&](float v) { yoyo = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++yoyoDone; });
    // A quarter into the second pass: Restart has begun again at 0, Yoyo has come down from 1.
    seconds(1.25);
    EXPECT_NEAR(restart, 0.25f, 1e-4);
    EXPECT_NEAR(yoyo, 0.75f, 1e-4);
    // Runs to 2.25 s, beyond both ends, so the counters also show that nothing fires again after
    // completion.
    seconds(1);
    EXPECT_EQ(restart, 1);  // ends at the end of its last pass
    EXPECT_EQ(yoyo, 0);     // back where it started
    EXPECT_EQ(restartDone, 1);
    EXPECT_EQ(yoyoDone, 1);
}

TEST_F(TweenTest, EndlessLoopsRunOnUntilKilledAndCompleteEndsThemAtTheEndValue) {
    auto pulse = tweenValue(1, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // After an even number of passes Yoyo is back at 0, so half of the eleventh gives 0.5.
    seconds(10.5);  // ten passes: a forward one comes next
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_NEAR(value, 0.5f, 1e-3);
    // At 11.25 s the twelfth pass is a quarter through, on its way down from 1.
    seconds(0.75);  // into a backward pass
    EXPECT_NEAR(value, 0.75f, 1e-3);
    bool done = false;
    // A callback can still be attached to a running tween. Complete goes to the end value of 1,
    // not to the start value that a backward pass is heading for.
    pulse.OnComplete([&] { done = true; }).Complete();
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenTest, CompleteAllJumpsToEndsAndRunsCallbacksKillAllDoesNeither) {
    auto* widget = go->AddComponent<GroupLike>();
    std::vector<std::string> calls;
    Tween::Move(go, {100, 0, 0}, 1).OnComplete([&] { calls.push_back("move"); });
    // The target is given as a transform here and as a game object above, to show that both are
    // found by one CompleteAll. The delay of 5 s keeps this tween from starting before it.
    Tween::Scale(&go->transform(), 2.0f, 1).SetDelay(5).OnComplete([&] { calls.push_back("scale"); });
    Tween::Fade(widget, 0, 1).OnComplete([&] { calls.push_back("fade"); });
    auto elsewhere = Tween::Move(other, {0, 50, 0}, 1).OnComplete([&] { calls.push_back("other"); });
    // Leaves the move, the fade and the other object's tween underway, so that completing or
    // killing them has a visible effect.
    seconds(0.5);

    // the game object and its transform are the same target; the widget is a target of its own
    EXPECT_EQ(Tween::CompleteAll(go->transform()), 2);
    // Callbacks run in the order in which the tweens were created.
    EXPECT_EQ(calls, (std::vector<std::string>{"move", "scale"}));
    EXPECT_EQ(go->transform().position(), Vector3(100, 0, 0));
    EXPECT_EQ(go->transform().localScale, Vector3(2, 2, 2));  // completed while still in its delay
    EXPECT_EQ(Tween::CompleteAll(go), 0);                     // nothing left on it

    // Values are taken before the kill, since killing must leave them where they are, neither at
    // the start nor at the end.
    float alphaNow = widget->alpha;
    Vector3 otherNow = other->transform().position();
    EXPECT_EQ(Tween::KillAll(widget), 1);
    EXPECT_EQ(Tween::KillAll(other), 1);
    EXPECT_FALSE(elsewhere.IsActive());
    seconds(1);
    EXPECT_EQ(widget->alpha, alphaNow);
    EXPECT_EQ(other->transform().position(), otherNow);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(TweenManager::instance().activeCount(), 0u);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTimeScaleZero) {
    float scaled = 0, unscaled = 0, byDefault = 0, optedBack = 0;
    // Each call tweens the float it is given from 0 to 1 in one second, with go as the target.
    auto run = [&](float& v) {
        return Tween::To(
            go, [&v] { return v; }, [&v](float x) { v = x; }, 1, 1);
    };
    run(scaled).SetEase(Ease::Linear);
    run(unscaled).SetEase(Ease::Linear).SetUpdate(true);
    // The default is taken when a tween is created: the one already made for scaled stays on game
    // time, and SetUpdate(false) overrides the default for optedBack.
    Tween::setDefaultUnscaled(true);
    run(byDefault).SetEase(Ease::Linear);
    run(optedBack).SetEase(Ease::Linear).SetUpdate(false);
    Time::setTimeScale(0);
    seconds(0.5);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(optedBack, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4);
    EXPECT_NEAR(byDefault, 0.5f, 1e-4);

    Time::setTimeScale(1);
    Tween::setTimeScale(2);  // the tween clock on top of the game's
    // The tween clock also speeds up unscaled tweens: 0.2 s at double speed adds 0.4, to 0 for
    // scaled and to 0.5 for unscaled.
    seconds(0.2);
    EXPECT_NEAR(scaled, 0.4f, 1e-4);
    EXPECT_NEAR(unscaled, 0.9f, 1e-4);
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    int calls = 0;
    // a tween's callback destroys the target at once, before the target's own tweens step
    Tween::Move(other, {1, 0, 0}, 0.5f).OnComplete([&] { DestroyImmediate(go); });
    Tween::Move(go, {100, 0, 0}, 1).OnComplete([&] { ++calls; });
    // Its target is a component of go, so it has to end together with the object that carries it.
    Tween::Fade(go->AddComponent<ImageLike>(), 0, 1).OnComplete([&] { ++calls; });
    // Here the move on other completes and its callback destroys go, halfway through go's own
    // tweens.
    seconds(0.5);
    // Long enough for the dead tweens to have finished had they gone on, so calls would show it.
    seconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TweenManager::instance().activeCount(), 0u);

    GameObject* later = GameObject::Create("later");
    auto h = Tween::Scale(later, 2.0f, 1).OnComplete([&] { ++calls; });
    // Unlike DestroyImmediate this waits, so the tween is dropped once the object has really gone.
    Destroy(later);  // at the end of this frame
    seconds(0.1);
    EXPECT_FALSE(h.IsActive());
    h.Complete();  // nothing to complete any more
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, CallbacksMayKillOthersAndStartNewTweensDuringTheStep) {
    float a = 0, b = 0;
    int bDone = 0;
    TweenHandle chained;
    Tween::To(
        go, [&] { return a; }, [&](float v) { a = v; }, 1, 0.5f)
        .OnComplete([&] {
            Tween::KillAll(other);  // b is later in this step
            // Created before CompleteAll so that it is caught by it: value reaches 10 within this
            // callback, without a step of its own.
            chained = tweenValue(10, 1).SetEase(Ease::Linear);
            Tween::CompleteAll(go);  // completes what was running on go, the new tween included
        });
    // Lasts 2 s and belongs to other, so that it is still running when KillAll(other) is called
    // from the first tween's callback.
    Tween::To(
        other, [&] { return b; }, [&](float v) { b = v; }, 1, 2)
        .OnComplete([&] { ++bDone; });
    seconds(0.5);
    // Whatever b reached by then is kept as the reference, as it must not move any more.
    float bNow = b;
    EXPECT_EQ(a, 1);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(chained.IsActive());
    seconds(2);
    EXPECT_EQ(b, bNow);
    EXPECT_EQ(bDone, 0);

    // a tween started from a callback waits for the next step, then runs normally
    TweenHandle second;
    // Runs from the 10 left above down to 0, and its completion starts the next tween on the same
    // value.
    tweenValue(0, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        second = tweenValue(3, 1).SetEase(Ease::Linear);
    });
    seconds(0.5);
    // Still exactly 0: the tween begun in the callback did not move in the step that created it.
    EXPECT_EQ(value, 0);
    seconds(0.5);
    // Half of a 1 s tween from 0 to 3, so its time counts from the step after its creation.
    EXPECT_NEAR(value, 1.5f, 1e-4);
    second.Kill();
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, CallbackThatCompletesItsOwnTargetRunsOnce) {
    int calls = 0;
    tweenValue(1, 0.5f).OnComplete([&] {
        ++calls;
        // The tween is already on its way out when its callback runs, so this call does not
        // complete it a second time and there is no endless recursion.
        Tween::CompleteAll(go);
    });
    // Completes it before any frame has run; the second that follows would show a late repeat.
    Tween::CompleteAll(go);
    seconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheStepGoesOn) {
    // The setter throws whenever it is called, so this tween fails while stepping, where the next
    // one fails on completion.
    Tween::To(
        go, [&] { return value; }, [&](float) { throw std::runtime_error("setter broke"); }, 1, 1);
    tweenValue(1, 0.5f).OnComplete([] { throw std::runtime_error("callback broke"); });
    float b = 0;
    // Created after both failing tweens. Reaching its end shows that an exception ends neither the
    // step nor the tweens that come later in it.
    Tween::To(
        other, [&] { return b; }, [&](float v) { b = v; }, 1, 0.5f);
    EXPECT_NO_THROW(seconds(1));
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(Log::Contains("setter broke", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("callback broke", LogLevel::Error));
}

TEST_F(TweenTest, BadDurationsEndOnTheFirstStep) {
    int calls = 0;
    tweenValue(5, -1).SetLoops(-1).OnComplete([&] { ++calls; });  // endless but instant must not hang
    float b = 0;
    Tween::To(
        other, [&] { return b; }, [&](float v) { b = v; }, 7, std::numeric_limits<float>::quiet_NaN());
    // A single frame is enough: a negative duration and one that is not a number both count as no
    // duration at all.
    seconds(1.0 / 60);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(calls, 1);
    // A null target gives a handle without a tween, and chained calls on it do nothing.
    EXPECT_FALSE(Tween::Move(static_cast<GameObject*>(nullptr), {}, 1).SetEase(Ease::OutBack).IsActive());
}

TEST_F(TweenTest, TransformTweensMoveWhatTheyName) {
    auto* parent = GameObject::Create("parent");
    // A turned and shifted parent makes world and local values differ, which the rotation and the
    // world move below depend on.
    parent->transform().localRotationZ = 30;
    parent->transform().anchoredPosition = {100, 100};
    auto* child = GameObject::Create("child", parent);
    auto& t = child->transform();
    t.anchoredPosition = {40, -2080};
    Tween::AnchorPosY(child, 0, 0.2f).SetEase(Ease::Linear);
    // The child starts at local 0, which is 30 in the world. Reaching 90 there takes a local angle
    // of 90 - 30 = 60.
    Tween::Rotate(child, 90, 0.2f);  // world angle: the parent's 30 is kept out of the local one
    seconds(0.1);
    // Halfway from -2080 to 0, while x keeps its 40.
    EXPECT_NEAR(t.anchoredPosition.y, -1040, 1e-2);
    EXPECT_EQ(t.anchoredPosition.x, 40);
    seconds(0.1);
    EXPECT_EQ(t.anchoredPosition, Vector2(40, 0));
    EXPECT_NEAR(t.localRotationZ, 60, 1e-4);

    // The goal is a world position, so the result has to be the same despite the parent's turn and
    // offset.
    Tween::Move(child, {500, 700, 0}, 0.5f);
    seconds(0.5);
    EXPECT_NEAR(t.position().x, 500, 1e-2);
    EXPECT_NEAR(t.position().y, 700, 1e-2);

    t.setLocalPosition({0, 0, 0});
    Tween::LocalMoveX(child, 30, 0.5f).SetEase(Ease::Linear);
    Tween::LocalMoveY(child, -20, 0.5f).SetEase(Ease::Linear);  // both axes move, neither undoes the other
    seconds(0.5);
    EXPECT_NEAR(t.localPosition().x, 30, 1e-4);
    EXPECT_NEAR(t.localPosition().y, -20, 1e-4);
}

TEST_F(TweenTest, FastRotationDropsWholeTurnsBeyond360KeepsThem) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    // Fast drops one whole turn from -719.9 and goes to -359.9, so after one of two seconds it
    // stands at -179.95. FastBeyond360 keeps the full way and is at -359.95.
    Tween::Rotate(a, -719.9f, 2, RotateMode::Fast).SetEase(Ease::Linear);
    Tween::Rotate(b, -719.9f, 2, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    seconds(1);
    EXPECT_NEAR(a->transform().localRotationZ, -179.95f, 1e-2);
    EXPECT_NEAR(b->transform().localRotationZ, -359.95f, 1e-2);
    seconds(1);
    EXPECT_NEAR(a->transform().localRotationZ, -359.9f, 1e-3);
    EXPECT_NEAR(b->transform().localRotationZ, -719.9f, 1e-3);

    Vector3 angles{10, 350, 0};
    Tween::ToAngles(
        go, [&] { return angles; }, [&](Vector3 v) { angles = v; }, {10 + 400, -20, 0}, 1)
        .SetEase(Ease::Linear);
    seconds(1);
    // The angles end where the shortened way leads, 10 + 40 and 350 - 10, and not at the 410 and
    // -20 that were asked for.
    EXPECT_NEAR(angles.x, 50, 1e-3);   // +400 less a turn
    EXPECT_NEAR(angles.y, 340, 1e-3);  // -370 less a turn: 10 degrees back
}

TEST_F(TweenTest, JumpsArcAndLandExactly) {
    auto& t = go->transform();
    t.setLocalPosition({0, 0, 0});
    // One hop of height 50: the arc is added to the straight way, so halfway x is 50 and y is 0 +
    // 50.
    Tween::LocalJump(go, {100, 0, 0}, 50, 1, 1).SetEase(Ease::Linear);
    seconds(0.5);
    EXPECT_NEAR(t.localPosition().x, 50, 1e-3);
    EXPECT_NEAR(t.localPosition().y, 50, 1e-3);  // the top of the hop
    seconds(0.5);
    EXPECT_EQ(t.localPosition(), Vector3(100, 0, 0));

    auto& o = other->transform();
    o.setPosition({0, 0, 0});
    // Two hops of height 20 on a climb of 10. At 0.25 s the first hop is at its top above a base
    // of 2.5; at 0.5 s only the base of 5 is left.
    Tween::Jump(other, {0, 10, 0}, 20, 2, 1).SetEase(Ease::Linear);
    seconds(0.25);
    EXPECT_NEAR(o.position().y, 2.5f + 20, 1e-3);
    seconds(0.25);
    EXPECT_NEAR(o.position().y, 5, 1e-3);  // lands between the hops
    seconds(0.5);
    EXPECT_EQ(o.position(), Vector3(0, 10, 0));
}

TEST_F(TweenTest, WidgetHelpersReachFieldsAndAccessors) {
    auto* group = go->AddComponent<GroupLike>();
    auto* image = go->AddComponent<ImageLike>();
    auto* accessor = go->AddComponent<AccessorWidget>();
    image->color = {1, 0.5f, 0, 1};
    Tween::Fade(group, 0, 1).SetEase(Ease::Linear);
    Tween::Fade(image, 0, 1).SetEase(Ease::Linear);
    Tween::Fill(image, 0, 1).SetEase(Ease::Linear);
    Tween::Fill(accessor, 1, 1).SetEase(Ease::Linear);
    Tween::Fade(accessor, 0.5f, 1).SetEase(Ease::Linear);
    seconds(0.5);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
    EXPECT_EQ(image->color.g, 0.5f);  // only the alpha moves
    EXPECT_NEAR(image->fillAmount, 0.5f, 1e-4);
    EXPECT_NEAR(accessor->fillAmount(), 0.5f, 1e-4);
    // The alpha goes from 1 to 0.5, so halfway it is 0.75.
    EXPECT_NEAR(accessor->color().a, 0.75f, 1e-4);
    // The fade on the same image is still running and ends on the same frame with alpha 0. The
    // colour tween was started later and has the last word, so the alpha ends at 1.
    Tween::ColorTo(image, Color{0, 0, 1, 1}, 0.5f).SetEase(Ease::Linear);
    seconds(0.5);
    EXPECT_EQ(image->color, Color(0, 0, 1, 1));
    EXPECT_FALSE(Tween::Fade(static_cast<GroupLike*>(nullptr), 0, 1).IsActive());
}

// Uses no fixture because the app has to end inside the test while the handle lives on.
TEST(TweenHandleTest, HandleOutlivesItsApp) {
    TweenHandle h;
    {
        App app(testing_support::quietOptions());
        float v = 0;
        // Ten seconds long and run for two frames only, so it is the end of the app that makes the
        // handle inactive, not completion.
        h = Tween::To(
            GameObject::Create("x"), [&] { return v; }, [&](float x) { v = x; }, 1, 10);
        app.runFrames(2);
        EXPECT_TRUE(h.IsActive());
    }
    EXPECT_FALSE(h.IsActive());
    // With the app gone these calls have no tween to act on, and they must pass without effect.
    h.SetEase(Ease::Linear).SetDelay(1).Kill();
    h.Complete();
}

}  // namespace
