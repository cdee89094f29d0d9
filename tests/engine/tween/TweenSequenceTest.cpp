/*
 * Runs tween sequences frame by frame and checks where values stand and when callbacks fire. A
 * sequence lays tweens, pauses and callbacks on one timeline, and a tween put into it is driven by
 * the sequence from then on, no longer by itself. Tests build the timeline first and then advance
 * the app, because a sequence that has started accepts nothing more. Time passes only through
 * runFrames at 60 frames per second, so each expected value can be worked out from the number of
 * frames run.
 */
#include <gtest/gtest.h>

#include <cmath>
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

class TweenSequenceTest : public ::testing::Test {
protected:
    // Declared before go because members are initialised in order, and the object is created while
    // the app exists.
    App app{testing_support::quietOptions()};
    GameObject* go = GameObject::Create("piece");
    std::vector<std::string> calls;

    float value = 0;
    // The tweens made here share the one value field, and a start value is read when the tween
    // begins, so what an earlier tween left behind counts.
    TweenHandle tweenValue(float end, float duration) {
        return Tween::To(
                   go, [this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Rounding keeps a product just below a whole number from losing a frame.
    void seconds(double s) { app.runFrames(static_cast<int>(std::lround(s * 60))); }
    // Adds the frame number to the text, so one comparison checks both the order of the callbacks
    // and their time.
    auto note(std::string what) {
        return [this, what] { calls.push_back(what + "@" + std::to_string(Time::frameCount())); };
    }
};

TEST_F(TweenSequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
    auto& t = go->transform();
    t.setPosition({0, 0, 0});
    // The timeline is: first scale 0 to 0.3 s, pause to 0.35, second scale and move together to
    // 0.55, then the appended callback. The inserted one sits at 0.1 s, outside that chain.
    auto seq = Tween::Sequence()
                   .Append(Tween::Scale(go, 1.5f, 0.3f).SetEase(Ease::Linear))
                   .AppendInterval(0.05f)
                   .Append(Tween::Scale(go, 1.1f, 0.2f).SetEase(Ease::InCubic))
                   .Join(Tween::Move(go, {100, 0, 0}, 0.2f).SetEase(Ease::Linear))
                   .AppendCallback(note("appended"))
                   .InsertCallback(0.1f, note("inserted"));
    seq.OnComplete(note("done"));
    app.runFrames(9);  // 0.15 s
    // Halfway through the first scale: 1 + 0.5 * 0.5.
    EXPECT_NEAR(t.localScale.x, 1.25f, 1e-4);
    EXPECT_EQ(t.position().x, 0);  // the joined move waits for its place
    app.runFrames(11);
    EXPECT_EQ(t.localScale.x, 1.5f);                          // the interval
    app.runFrames(7);                                         // 0.45 s
    // At 0.45 s the second scale is 0.1 s into its 0.2, and InCubic gives 0.5 cubed = 0.125 of the
    // way from 1.5 to 1.1. The linear move beside it is at half, 50.
    EXPECT_NEAR(t.localScale.x, 1.5f - 0.4f * 0.125f, 1e-4);  // the second scale read 1.5 when it began
    EXPECT_NEAR(t.position().x, 50, 1e-2);
    app.runFrames(6);
    EXPECT_NEAR(t.localScale.x, 1.1f, 1e-6);
    // 0.1 s is frame 6 and 0.55 s is frame 33. On that last frame the timeline's own callback runs
    // before OnComplete.
    EXPECT_EQ(calls, (std::vector<std::string>{"inserted@6", "appended@33", "done@33"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(TweenManager::instance().activeCount(), 0u);
}

TEST_F(TweenSequenceTest, RestartLoopsRewindTheTimelineAndYoyoRunsItBack) {
    float second = 0;
    auto seq = Tween::Sequence()
                   .Append(tweenValue(1, 0.5f))
                   .Append(Tween::To(
                               go, [&] { return second; }, [&](float v) { second = v; }, 3, 0.5f)
                               .SetEase(Ease::Linear))
                   .AppendCallback([this] { calls.push_back("pass"); });
    seq.SetLoops(2, LoopType::Restart).OnComplete([this] { calls.push_back("done"); });
    // One pass lasts 1 s, so this is 0.25 s into the second one, half of the first tween.
    seconds(1.25);
    EXPECT_NEAR(value, 0.5f, 1e-4);  // the first tween again, from the start value it read
    EXPECT_EQ(second, 0);            // the second is back at its start until its turn comes
    EXPECT_EQ(calls, (std::vector<std::string>{"pass"}));
    seconds(0.5);
    EXPECT_EQ(value, 1);
    // At 1.75 s the second tween is halfway again: 0.5 * 3.
    EXPECT_NEAR(second, 1.5f, 1e-4);
    seconds(0.25);
    EXPECT_EQ(second, 3);
    // The appended callback runs once per pass, OnComplete once after the last.
    EXPECT_EQ(calls, (std::vector<std::string>{"pass", "pass", "done"}));

    float back = 0;
    calls.clear();
    Tween::Sequence()
        .Append(Tween::To(
                    go, [&] { return back; }, [&](float v) { back = v; }, 1, 1)
                    .SetEase(Ease::Linear))
        .AppendCallback([this] { calls.push_back("forward end"); })
        .SetLoops(2, LoopType::Yoyo);
    seconds(1.5);
    // Half a second into the backward pass, on the way from 1 to 0.
    EXPECT_NEAR(back, 0.5f, 1e-4);
    seconds(0.5);
    EXPECT_EQ(back, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"forward end"}));  // callbacks run going forward only
}

TEST_F(TweenSequenceTest, CompleteRunsWhatIsLeftOnceKillRunsNothing) {
    int early = 0, late = 0, done = 0;
    TweenHandle inner = tweenValue(4, 1);
    auto seq = Tween::Sequence().InsertCallback(0.1f, [&] { ++early; }).Append(inner).AppendCallback([&] {
        ++late;
    });
    seq.OnComplete([&] { ++done; });
    // Past 0.1 s, so the early callback has run already and Complete must not run it again.
    seconds(0.25);
    // a tween inside a sequence belongs to it: its target's kill does not reach it, nor its own
    EXPECT_EQ(Tween::KillAll(go), 0);
    inner.Kill();
    EXPECT_TRUE(inner.IsActive());
    // Jumps to the end of the timeline: the inner tween takes its end value, the callback still
    // ahead runs, then OnComplete.
    seq.Complete();
    EXPECT_EQ(value, 4);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(inner.IsActive());
    seconds(1);
    EXPECT_EQ(late + early + done, 3);

    // Starts from the 4 left by the first sequence, so killing it halfway leaves value at 2,
    // neither at the start nor at the end.
    auto killed = Tween::Sequence().Append(tweenValue(0, 1)).AppendCallback([&] { ++late; });
    killed.OnComplete([&] { ++done; });
    seconds(0.5);
    killed.Kill();
    seconds(1);
    EXPECT_NEAR(value, 2, 1e-4);
    // The count is still the one from the completed sequence; Kill ran neither the callback nor
    // OnComplete.
    EXPECT_EQ(late, 1);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenSequenceTest, DestroyedTargetInsideLeavesTheRestRunning) {
    auto* doomed = GameObject::Create("doomed");
    bool arrived = false;
    Tween::Sequence()
        .Append(Tween::Move(doomed, {100, 0, 0}, 0.5f))
        .Join(tweenValue(1, 1))
        .AppendCallback([&] { arrived = true; });
    seconds(0.25);
    DestroyImmediate(doomed);
    // 1.25 s in total, beyond the joined tween's 1 s. The dead move neither stops the sequence nor
    // shortens it.
    seconds(1);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(arrived);
}

TEST_F(TweenSequenceTest, RefusesWhatItCannotPlace) {
    auto running = tweenValue(1, 1);
    auto seq = Tween::Sequence().Append(tweenValue(1, 0.5f));
    auto other = Tween::Sequence();
    other.SetDelay(1);  // open until it starts
    seconds(0.1);
    // Created after the wait, so it has not started itself; the refusal below can only be due to
    // seq having started.
    auto fresh = tweenValue(2, 1).SetLoops(-1);
    seq.Append(fresh);      // the sequence has started
    other.Append(running);  // the tween has started
    EXPECT_TRUE(Log::Contains("a sequence that has started ignores Append", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("a sequence refused Append", LogLevel::Warning));
    // Refused tweens are not taken over or stopped; they go on as tweens of their own.
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(running.IsActive());

    // an endless tween counts once inside a sequence
    auto third = Tween::Sequence();
    auto endless = tweenValue(5, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // The refused second Append adds no length, so third ends after one pass of 0.5 s.
    third.Append(endless).Append(endless);  // the second time it is in a sequence already
    bool ended = false;
    third.OnComplete([&] { ended = true; });
    // Both write the same value field and would disturb the final check. The tween inside seq
    // writes it too, but ends 0.1 s before third does.
    fresh.Kill();
    running.Kill();
    seconds(0.5);
    EXPECT_TRUE(ended);
    EXPECT_EQ(value, 5);
}

}  // namespace
