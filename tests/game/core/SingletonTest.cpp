/*
 * Checks the ways of reaching a single shared object: a component made on demand, a component that
 * has to be placed by someone and otherwise only brings a warning, and a plain object that lasts
 * as long as the running App. Host and Plain count their own set-ups, so a test can tell a
 * repeated lookup from a second construction. Duplicates are removed during a frame, so the tests
 * run one before looking for the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/JSManager.h"
#include "game/core/Singleton.h"
#include "game/core/ZQ/Singleton.h"
#include "game/core/ZQ/SingletonMono.h"
#include "tests/support/GameFixture.h"

using engine::GameObject;
using engine::Log;
using engine::LogLevel;

namespace {

class Host : public ZQ::Scripts::Core::SingletonMono<Host> {
public:
    int awakes = 0;
    void Awake() override {
        // A duplicate fails to claim the instance and leaves here, so its count stays 0. Counting
        // before this check would make it look set up.
        if (!claimInstance()) return;
        ++awakes;
    }
};

// Uses the global Singleton, a component template, not the one of the same name in
// ZQ::Scripts::Core that Plain uses.
class Needed : public Singleton<Needed> {};

class Plain : public ZQ::Scripts::Core::Singleton<Plain> {
public:
    Plain() { ++made; }
    static inline int made = 0;
};

// Matches level and full text exactly. The count adds up over the log lines kept so far, so a
// caller compares running totals.
int warningsWith(const std::string& text) {
    int n = 0;
    for (auto& l : Log::Lines())
        if (l.level == LogLevel::Warning && l.text == text) ++n;
    return n;
}

class SingletonTest : public ::testing::Test {
protected:
    engine::App app{testing_support::quietOptions()};
};

TEST_F(SingletonTest, SingletonMonoMakesItsObjectOnceAndAgainAfterItIsGone) {
    Host* first = Host::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "Host");
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(Host::instance(), first);
    EXPECT_EQ(GameObject::Find("Host"), first->gameObject());

    // Destroyed at once and not at the end of a frame, because the next lookup follows without a
    // frame in between.
    engine::DestroyImmediate(first->gameObject());
    Host* second = Host::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->awakes, 1);
    EXPECT_EQ(Host::instance(), second);
}

TEST_F(SingletonTest, SingletonMonoTakesTheOneInTheSceneAndASecondOneDestroysItsOwnObject) {
    auto* placed = GameObject::Create("Placed")->AddComponent<Host>();
    EXPECT_EQ(Host::instance(), placed);

    auto* extra = GameObject::Create("Extra");
    auto* duplicate = extra->AddComponent<Host>();
    EXPECT_EQ(duplicate->awakes, 0);  // its own set-up never ran
    // A Ref turns false when its object is destroyed. The raw pointers extra and duplicate must
    // not be used after the frame below.
    engine::Ref<GameObject> extraRef = extra;
    app.runFrames(1);
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(Host::instance(), placed);
    EXPECT_EQ(GameObject::Find("Host"), nullptr);  // nothing was made
}

TEST_F(SingletonTest, SingletonMonoFindsOneNotYetAwakeAndIgnoresInactiveOnes) {
    auto* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Host>();
    Host* placed = nullptr;
    {
        engine::App::BuildScope scope;  // a scene being built: Awake waits for the builder
        auto* kept = GameObject::Create("Kept");
        engine::SceneManager::DontDestroyOnLoad(kept);
        placed = kept->AddComponent<Host>();
        // Awake has not run, so nothing has claimed the instance yet and the lookup has to search
        // for it.
        EXPECT_EQ(Host::instance(), placed);
    }
    EXPECT_EQ(placed->awakes, 1);
    EXPECT_EQ(Host::instance(), placed);
    EXPECT_EQ(GameObject::Find("Host"), nullptr);
}

TEST_F(SingletonTest, SingletonWarnsEachTimeThereIsNoneAndNeverMakesOne) {
    const std::string warning =
        "An instance of Needed is needed in the scene, but there is none.";
    EXPECT_EQ(Needed::Instance(), nullptr);
    EXPECT_EQ(Needed::Instance(), nullptr);
    EXPECT_EQ(warningsWith(warning), 2);
    EXPECT_FALSE(Needed::IsInstance());
    EXPECT_EQ(GameObject::Find("Needed"), nullptr);

    auto* placed = GameObject::Create("CurrencyPanel")->AddComponent<Needed>();
    EXPECT_TRUE(Needed::IsInstance());
    EXPECT_EQ(Needed::Instance(), placed);

    engine::Ref<GameObject> extra = GameObject::Create("Extra");
    extra->AddComponent<Needed>();
    app.runFrames(1);
    EXPECT_FALSE(extra);
    EXPECT_EQ(Needed::Instance(), placed);

    engine::DestroyImmediate(placed->gameObject());
    EXPECT_FALSE(Needed::IsInstance());
    EXPECT_EQ(Needed::Instance(), nullptr);
    // Two from the first pair of Instance calls and one from the call just above; the IsInstance
    // calls added none.
    EXPECT_EQ(warningsWith(warning), 3);
}

TEST(TypeName, FullNamesJoinNamespacesWithDotsAndShortNamesDropThem) {
    EXPECT_EQ(typeFullName<ZQ::Scripts::Core::Singleton<Plain>>(), "ZQ.Scripts.Core.Singleton<Plain>");
    EXPECT_EQ(typeShortName<ZQ::Scripts::Core::Singleton<Plain>>(), "Singleton<Plain>");
    // Only the outer name loses its namespace; the template argument keeps its own.
    EXPECT_EQ(typeShortName<Singleton<ZQ::Scripts::Core::Singleton<Plain>>>(),
              "Singleton<ZQ.Scripts.Core.Singleton<Plain>>");
    EXPECT_EQ(typeFullName<int>(), "int");
}

TEST(PlainSingleton, OneObjectPerRun) {
    Plain::made = 0;
    {
        engine::App app(testing_support::quietOptions());
        Plain* a = Plain::instance();
        EXPECT_EQ(Plain::instance(), a);
        EXPECT_EQ(Plain::made, 1);
    }
    // The first App is gone, so a new object is due. The count shows it, since a new object could
    // get the old address.
    engine::App next(testing_support::quietOptions());
    Plain::instance();
    EXPECT_EQ(Plain::made, 2);
}

TEST_F(SingletonTest, ScriptHostIsFoundOrMadeAsBefore) {
    JSManager* host = JSManager::instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject()->name(), "JSManager");
    EXPECT_EQ(JSManager::instance(), host);
}

}  // namespace
