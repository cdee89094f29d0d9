#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

std::vector<std::string>* g_calls = nullptr;
void note(const std::string& s) {
    if (g_calls) g_calls->push_back(s);
}

class Probe : public Behaviour {
public:
    std::string tagName = "p";
    void Awake() override { note(tagName + ".Awake"); }
    void OnEnable() override { note(tagName + ".OnEnable"); }
    void Start() override { note(tagName + ".Start"); }
    void Update() override { note(tagName + ".Update"); }
    void LateUpdate() override { note(tagName + ".LateUpdate"); }
    void FixedUpdate() override { note(tagName + ".FixedUpdate"); }
    void OnDisable() override { note(tagName + ".OnDisable"); }
    void OnDestroy() override { note(tagName + ".OnDestroy"); }
};

class Linker : public Behaviour {
public:
    Ref<GameObject> target;
    Ref<Probe> probe;
    std::vector<Ref<GameObject>> many;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    AppOptions quiet() {
        AppOptions o;
        o.echoLog = false;
        return o;
    }
};

TEST_F(LifecycleTest, CreationThenFirstFrameThenFrameOrder) {
    App app(quiet());
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    calls.clear();
    // 0.02 s fixed step inside a 1/60 s frame: at most one fixed step a frame
    app.runFrames(2);
    std::vector<std::string> want{"p.Start", "p.Update", "p.LateUpdate", "p.FixedUpdate", "p.Update", "p.LateUpdate"};
    EXPECT_EQ(calls, want);
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilValuesAreSet) {
    App app(quiet());
    Probe* p = nullptr;
    {
        App::BuildScope scope;
        p = GameObject::Create("a")->AddComponent<Probe>();
        EXPECT_TRUE(calls.empty());
        p->tagName = "set";
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"set.Awake", "set.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectsAwakeOnFirstActivationAndDisableStopsUpdates) {
    App app(quiet());
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("child", parent);
    child->AddComponent<Probe>();
    app.runFrames(1);
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    calls.clear();
    app.runFrames(1);
    parent->SetActive(false);
    app.runFrames(1);
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate", "p.OnDisable", "p.OnEnable"}));
}

TEST_F(LifecycleTest, EnabledFlagDrivesEnableAndDisable) {
    App app(quiet());
    auto* p = GameObject::Create("a")->AddComponent<Probe>();
    calls.clear();
    p->setEnabled(false);
    p->setEnabled(false);
    app.runFrames(1);  // no Start while disabled
    p->setEnabled(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameThenRefReadsNull) {
    App app(quiet());
    auto* go = GameObject::Create("a");
    auto* child = GameObject::Create("b", go);
    child->AddComponent<Probe>()->tagName = "c";
    Ref<GameObject> ref(go);
    Ref<Probe> childProbe(child->GetComponent<Probe>());
    app.runFrames(1);
    calls.clear();

    Destroy(go);
    EXPECT_TRUE(ref);  // still there for the rest of the frame
    EXPECT_TRUE(go->destroyPending());
    app.runFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childProbe);
    EXPECT_EQ(calls.back(), "c.OnDestroy");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "c.OnDisable"), calls.end());
}

TEST_F(LifecycleTest, DestroyImmediateAndComponentDestroy) {
    App app(quiet());
    auto* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    Ref<Probe> ref(p);
    Destroy(p);
    app.runFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);

    Ref<GameObject> g(go);
    DestroyImmediate(go);
    EXPECT_FALSE(g);
}

TEST_F(LifecycleTest, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    App app(quiet());
    auto* outside = GameObject::Create("outside");
    auto* root = GameObject::Create("root");
    auto* inner = GameObject::Create("inner", root);
    inner->transform().anchoredPosition = {10, 20};
    auto* probe = inner->AddComponent<Probe>();
    probe->tagName = "orig";
    auto* link = root->AddComponent<Linker>();
    link->target = inner;
    link->probe = probe;
    link->many = {Ref<GameObject>(inner), Ref<GameObject>(outside)};
    calls.clear();

    auto* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "root(Clone)");
    auto* copyLink = copy->GetComponent<Linker>();
    ASSERT_NE(copyLink, nullptr);
    GameObject* copyInner = copy->child("inner");
    ASSERT_NE(copyInner, nullptr);
    EXPECT_EQ(copyLink->target.get(), copyInner);
    EXPECT_EQ(copyLink->probe.get(), copyInner->GetComponent<Probe>());
    EXPECT_EQ(copyLink->many[0].get(), copyInner);
    EXPECT_EQ(copyLink->many[1].get(), outside);  // outside the tree: unchanged
    EXPECT_EQ(copyInner->transform().anchoredPosition, (Vector2{10, 20}));
    EXPECT_EQ(link->target.get(), inner);  // the original is untouched
    // the copy's component wakes with the copied values
    EXPECT_EQ(calls, (std::vector<std::string>{"orig.Awake", "orig.OnEnable"}));

    auto* copiedProbe = Instantiate(probe);
    EXPECT_EQ(copiedProbe->gameObject()->name(), "inner(Clone)");

    // a copy placed under its own original copies the original tree once
    auto* nested = Instantiate(root, root);
    EXPECT_EQ(nested->parent(), root);
    EXPECT_EQ(nested->childCount(), 1u);
}

TEST_F(LifecycleTest, TransformRectsAndWorldPositions) {
    App app(quiet());
    auto* canvas = GameObject::Create("canvas");
    canvas->transform().sizeDelta = {1080, 1920};
    canvas->transform().anchoredPosition = {540, 960};
    auto* full = GameObject::Create("full", canvas);
    full->transform().StretchToParent();
    EXPECT_EQ(full->transform().size(), (Vector2{1080, 1920}));
    auto* corner = GameObject::Create("corner", full);
    corner->transform().anchorMin = corner->transform().anchorMax = {0, 1};  // top-left
    corner->transform().sizeDelta = {100, 50};
    corner->transform().anchoredPosition = {50, -25};
    Vector3 p = corner->transform().position();
    EXPECT_FLOAT_EQ(p.x, 50);
    EXPECT_FLOAT_EQ(p.y, 1920 - 25);
    corner->transform().setPosition({300, 400, 0});
    EXPECT_FLOAT_EQ(corner->transform().position().x, 300);
    EXPECT_FLOAT_EQ(corner->transform().position().y, 400);
    // reparenting keeps the world position
    auto* other = GameObject::Create("other", canvas);
    other->transform().anchoredPosition = {-100, 0};
    other->transform().localScale = {2, 2, 1};
    corner->SetParent(other);
    EXPECT_NEAR(corner->transform().position().x, 300, 1e-3);
    EXPECT_NEAR(corner->transform().position().y, 400, 1e-3);
    EXPECT_EQ(canvas->transform().Find("corner"), nullptr);
    EXPECT_EQ(canvas->transform().Find("other/corner")->gameObject(), corner);
}

TEST_F(LifecycleTest, TimeScaleAndFixedSteps) {
    App app(quiet());
    app.runFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
    Time::setTimeScale(0.5f);
    app.runFrames(60);
    EXPECT_NEAR(Time::time(), 1.5, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-4);
    EXPECT_NEAR(Time::fixedTime(), 1.5, 0.021);
}

}  // namespace
