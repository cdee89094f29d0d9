/*
 * Checks when coroutines of a component go on and what ends them. Runner holds the routines, which
 * write to its log at the points they reach; a test starts one with StartCoroutine, advances
 * frames and compares the log. A started routine runs at once up to its first wait, and the frames
 * do the rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Runner : Behaviour {
    std::vector<std::string> log;
    Routine waits() {
        log.push_back("start@" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        log.push_back("next@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds(1.0f);
        log.push_back("scaled@" + std::to_string(Time::frameCount()));
        co_await WaitForSecondsRealtime(1.0f);
        log.push_back("real@" + std::to_string(Time::frameCount()));
    }
    Routine inner() {
        log.push_back("inner");
        co_await NextFrame();
        log.push_back("inner done");
    }
    // Waits for a routine that suspends and then for one that does not, so both ways of coming
    // back to the caller are covered.
    Routine outer() {
        log.push_back("outer");
        co_await inner();
        log.push_back("outer done");
        co_await noWait();
        log.push_back("after sync");
    }
    Routine noWait() {
        log.push_back("sync");
        // Makes this a coroutine although it waits for nothing, so the caller can go on without
        // losing a frame.
        co_return;
    }
    bool flag = false;
    Routine untilFlag() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
        co_await WaitWhile([this] { return flag; });
        log.push_back("while");
    }
    Routine forever() {
        for (;;) {
            // The wait comes before the entry, so the number of ticks equals the number of frames
            // run since the start.
            co_await NextFrame();
            log.push_back("tick");
        }
    }
};

AppOptions quiet() {
    AppOptions o;
    o.echoLog = false;
    return o;
}

TEST(RoutineTest, WaitsOnScaledAndRealTime) {
    App app(quiet());
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    app.runFrames(1);  // frame 1
    r->StartCoroutine(r->waits());
    EXPECT_EQ(r->log, (std::vector<std::string>{"start@1"}));
    Time::setTimeScale(0.5f);  // the scaled wait takes two real seconds, the real-time wait one
    app.runFrames(1);
    // The scaled wait begins in frame 2 and gains 1/120 s a frame, so it is due around frame 122.
    // Frame 120, reached here, is too early, and frame 124 is late enough.
    app.runFrames(118);
    EXPECT_EQ(r->log.size(), 2u);
    app.runFrames(4);
    ASSERT_EQ(r->log.size(), 3u);
    EXPECT_EQ(r->log[1], "next@2");
    // The real-time wait needs 60 frames and is due around frame 182. The checks lie on both sides
    // of it, at frames 179 and 185.
    app.runFrames(55);
    EXPECT_EQ(r->log.size(), 3u);
    app.runFrames(6);
    ASSERT_EQ(r->log.size(), 4u);
}

TEST(RoutineTest, NestedRoutinesResumeTheCallerWhenDone) {
    App app(quiet());
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->outer());
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer", "inner"}));
    app.runFrames(1);
    // One frame is enough for all four new entries, as nothing after the wait in inner suspends
    // again.
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer", "inner", "inner done", "outer done", "sync", "after sync"}));
}

TEST(RoutineTest, WaitUntilAndWhile) {
    App app(quiet());
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->untilFlag());
    app.runFrames(3);
    EXPECT_TRUE(r->log.empty());
    r->flag = true;
    app.runFrames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"until"}));
    // The flag stays true for two frames, which must hold the routine in its WaitWhile.
    app.runFrames(2);
    r->flag = false;
    app.runFrames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"until", "while"}));
}

TEST(RoutineTest, StopOneStopAllAndStopWithOwner) {
    App app(quiet());
    auto* go = GameObject::Create("r");
    auto* r = go->AddComponent<Runner>();
    auto h = r->StartCoroutine(r->forever());
    app.runFrames(2);
    EXPECT_EQ(r->log.size(), 2u);
    h.stop();
    app.runFrames(2);
    EXPECT_EQ(r->log.size(), 2u);
    EXPECT_FALSE(h.running());

    r->StartCoroutine(r->forever());
    r->StartCoroutine(r->forever());
    app.runFrames(1);
    // Two routines tick once each, which takes the count from 2 to 4.
    EXPECT_EQ(r->log.size(), 4u);
    r->StopAllCoroutines();
    app.runFrames(1);
    EXPECT_EQ(r->log.size(), 4u);

    // deactivating the object stops its routines; destroying the owner stops them too
    r->StartCoroutine(r->forever());
    go->SetActive(false);
    // Switching the object on again must not revive the routine: the count stays at 4 over the
    // next two frames.
    go->SetActive(true);
    app.runFrames(2);
    EXPECT_EQ(r->log.size(), 4u);
    auto* r2 = GameObject::Create("r2")->AddComponent<Runner>();
    r2->StartCoroutine(r2->forever());
    Destroy(r2->gameObject());
    app.runFrames(3);
    // Counts the routines of the whole app, so none of those started above may be left.
    EXPECT_EQ(app.routines().count(), 0u);
}

}  // namespace
