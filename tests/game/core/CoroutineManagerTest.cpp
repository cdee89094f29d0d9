/*
 * The test follows the CoroutineManager host from its creation on first use, through a scene
 * change, to the removal of a duplicate. A routine started on the host in one scene has to finish
 * after another scene has replaced it.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "game/core/CoroutineManager.h"
#include "tests/support/GameFixture.h"

namespace {

// The counter is held by reference across the wait, so it has to outlive the routine.
engine::Routine countAfter(float seconds, int& counter) {
    co_await engine::WaitForSecondsRealtime(seconds);
    ++counter;
}

TEST(CoroutineManager, MadeOnFirstUseAndItsRoutinesOutliveSceneLoads) {
    engine::App app(testing_support::quietOptions());
    app.scenes().registerScene("Assets/Test/A", [](engine::Scene&) {});
    app.scenes().registerScene("Assets/Test/B", [](engine::Scene&) {});
    app.scenes().loadNow(0, engine::LoadSceneMode::Single);

    EXPECT_EQ(engine::GameObject::Find("CoroutineManager"), nullptr);
    CoroutineManager* host = CoroutineManager::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject()->name(), "CoroutineManager");
    EXPECT_EQ(CoroutineManager::Instance(), host);

    int counter = 0;
    host->StartCoroutine(countAfter(1.0f, counter));
    engine::SceneManager::LoadScene(1);
    // The frames run past the one second wait, so the load of B happens while the routine is still
    // pending.
    app.advance(1.5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "B");
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(CoroutineManager::Instance(), host);

    // a second host on its own object removes itself
    engine::Ref<engine::GameObject> extra = engine::GameObject::Create("Extra");
    extra->AddComponent<CoroutineManager>();
    app.runFrames(1);
    EXPECT_FALSE(extra);
    EXPECT_EQ(CoroutineManager::Instance(), host);
}

}  // namespace
