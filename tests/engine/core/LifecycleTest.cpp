/*
 * Checks in which order the engine calls a component's callbacks, and what creating, switching,
 * destroying, copying and moving objects does to them. Probe sends its callbacks through note into
 * the vector behind g_calls, which the fixture sets before a test and resets to null after it; a
 * test then compares that list with the order it expects. An App has to exist before objects are
 * created, and runFrames moves its time on. Driver brings changes into the middle of a frame, and
 * the last test compares activity and updates with a simple model under random changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Null between tests, when note drops what it is given. The App in a test is a local of the test
// body and ends before TearDown, so callbacks made while it shuts down still find a live vector.
std::vector<std::string>* g_calls = nullptr;
void note(const std::string& s) {
    if (g_calls) g_calls->push_back(s);
}

// The tag is read at each call, not stored once: a probe renamed after AddComponent has usually
// logged p.Awake and p.OnEnable already and uses the new name from then on. It wakes under the new
// name only if a BuildScope or an inactive object held its Awake back.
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
    void OnApplicationFocus(bool hasFocus) override {
        if (hearsFocus) note(tagName + (hasFocus ? ".Focus" : ".Blur"));
    }
    // Off by default, so that focus calls do not turn up in the exact call lists of the other
    // tests.
    bool hearsFocus = false;
};

// Overrides only LateUpdate, and one that overrides nothing per frame.
class LateOnly : public Behaviour {
public:
    void Start() override { note("late.Start"); }
    void LateUpdate() override { note("late.LateUpdate"); }
};
class Holder : public Behaviour {
public:
    void Start() override { note("holder.Start"); }
};

// Runs what it is given in its Update.
class Driver : public Behaviour {
public:
    std::function<void()> onUpdate;
    void Update() override {
        // Tests run a frame before they set onUpdate, and calling an empty std::function would
        // throw.
        if (onUpdate) onUpdate();
    }
};

// Holds references both singly and in a vector, so that the copying test can check that each form
// is remapped.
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
    // After the first frame 0.0167 s have passed, less than a step of 0.02 s, so it has no
    // FixedUpdate. After the second it is 0.0333 s, enough for one step, which comes before that
    // frame's Update. Start is not repeated.
    std::vector<std::string> want{"p.Start", "p.Update", "p.LateUpdate", "p.FixedUpdate", "p.Update", "p.LateUpdate"};
    EXPECT_EQ(calls, want);
}

TEST_F(LifecycleTest, AComponentHearsTheFocusAsItStartsAndEveryChangeAfter) {
    App app(quiet());
    GameObject::Create("a")->AddComponent<Probe>()->hearsFocus = true;
    app.runFrames(1);
    app.setFocus(false);
    auto* late = GameObject::Create("b")->AddComponent<Probe>();
    late->tagName = "q";
    late->hearsFocus = true;
    app.runFrames(1);  // starts without the focus: told nothing
    // No frame runs after this, so the last two entries show that setFocus tells the components at
    // once, in the order they were made.
    app.setFocus(true);
    std::vector<std::string> focus;
    // Start is kept beside the focus calls because its place matters: p must hear of the focus
    // after its Start, not before.
    for (const auto& c : calls)
        if (c.find("Focus") != std::string::npos || c.find("Blur") != std::string::npos ||
            c.find("Start") != std::string::npos)
            focus.push_back(c);
    EXPECT_EQ(focus,
              (std::vector<std::string>{"p.Start", "p.Focus", "p.Blur", "q.Start", "p.Focus", "q.Focus"}));
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilValuesAreSet) {
    App app(quiet());
    Probe* p = nullptr;
    {
        App::BuildScope scope;
        p = GameObject::Create("a")->AddComponent<Probe>();
        EXPECT_TRUE(calls.empty());
        // Awake logs the tag it finds when the scope closes. Had it run inside AddComponent, the
        // list would begin with p.Awake.
        p->tagName = "set";
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"set.Awake", "set.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectsAwakeOnFirstActivationAndDisableStopsUpdates) {
    App app(quiet());
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child is active itself, but its parent is not, and that alone holds back its Awake and
    // its Start.
    auto* child = GameObject::Create("child", parent);
    child->AddComponent<Probe>();
    app.runFrames(1);
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    calls.clear();
    // The second frame brings the time to 0.0333 s and so has room for a fixed step, yet no
    // p.FixedUpdate is expected: a component that has not started yet is left out of it.
    app.runFrames(1);
    parent->SetActive(false);
    app.runFrames(1);
    // Coming back brings OnEnable alone. Awake and Start happen once in a component's life and
    // must not show up again in the list.
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate", "p.OnDisable", "p.OnEnable"}));
}

TEST_F(LifecycleTest, EnabledFlagDrivesEnableAndDisable) {
    App app(quiet());
    auto* p = GameObject::Create("a")->AddComponent<Probe>();
    calls.clear();
    p->setEnabled(false);
    // Setting the value it already has must do nothing, so just one OnDisable is expected.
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
    // A Ref notices the end of its object and then reads null. The plain pointers go and child
    // must not be used after the frame that carries out the destroy.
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
    // Destroying the parent takes the child and its component along. OnDestroy has to be the final
    // call; finding OnDisable elsewhere in the list then proves that it came earlier, without
    // fixing the exact place.
    EXPECT_EQ(calls.back(), "c.OnDestroy");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "c.OnDisable"), calls.end());
}

TEST_F(LifecycleTest, DestroyImmediateAndComponentDestroy) {
    App app(quiet());
    auto* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    Ref<Probe> ref(p);
    // Destroying a component leaves its object alive, so go may still be asked for a Probe after
    // the frame.
    Destroy(p);
    app.runFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);

    Ref<GameObject> g(go);
    // No frame runs between this and the check: the object is gone when the call returns.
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
    // One entry points inside the copied tree and one outside it. The first has to follow the
    // copy, the second has to stay.
    link->many = {Ref<GameObject>(inner), Ref<GameObject>(outside)};
    // Drops the calls of the original probe, so that the list compared below holds the copy's
    // calls alone.
    calls.clear();

    auto* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "root(Clone)");
    auto* copyLink = copy->GetComponent<Linker>();
    ASSERT_NE(copyLink, nullptr);
    // Only the top object gets the (Clone) suffix; the child is found under its old name.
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

    // Copying a component copies the object that carries it and returns the matching component of
    // the copy.
    auto* copiedProbe = Instantiate(probe);
    EXPECT_EQ(copiedProbe->gameObject()->name(), "inner(Clone)");

    // a copy placed under its own original copies the original tree once
    auto* nested = Instantiate(root, root);
    // The new object becomes a child of the very tree it is copied from. It must still hold only
    // the copy of inner, hence one child; if the copy were attached before the children were
    // walked, it could end up containing itself.
    EXPECT_EQ(nested->parent(), root);
    EXPECT_EQ(nested->childCount(), 1u);
}

TEST_F(LifecycleTest, TransformRectsAndWorldPositions) {
    App app(quiet());
    auto* canvas = GameObject::Create("canvas");
    canvas->transform().sizeDelta = {1080, 1920};
    // With its centre at (540, 960) and a size of 1080 by 1920, the canvas has its lower left
    // corner at the origin, which makes the world positions below easy to work out.
    canvas->transform().anchoredPosition = {540, 960};
    auto* full = GameObject::Create("full", canvas);
    full->transform().StretchToParent();
    EXPECT_EQ(full->transform().size(), (Vector2{1080, 1920}));
    auto* corner = GameObject::Create("corner", full);
    corner->transform().anchorMin = corner->transform().anchorMax = {0, 1};  // top-left
    corner->transform().sizeDelta = {100, 50};
    corner->transform().anchoredPosition = {50, -25};
    // The top left corner of full is at (0, 1920). Adding the offset (50, -25) gives (50, 1895),
    // so y grows upwards.
    Vector3 p = corner->transform().position();
    EXPECT_FLOAT_EQ(p.x, 50);
    EXPECT_FLOAT_EQ(p.y, 1920 - 25);
    corner->transform().setPosition({300, 400, 0});
    EXPECT_FLOAT_EQ(corner->transform().position().x, 300);
    EXPECT_FLOAT_EQ(corner->transform().position().y, 400);
    // reparenting keeps the world position
    auto* other = GameObject::Create("other", canvas);
    other->transform().anchoredPosition = {-100, 0};
    // The doubled scale makes the check stricter: an offset under this parent counts twice in
    // world units, so SetParent has to work out a new local offset for corner instead of keeping
    // the old one. The tolerance of 1e-3 allows for rounding in that conversion.
    other->transform().localScale = {2, 2, 1};
    corner->SetParent(other);
    EXPECT_NEAR(corner->transform().position().x, 300, 1e-3);
    EXPECT_NEAR(corner->transform().position().y, 400, 1e-3);
    // A bare name given to the transform's Find is matched against direct children. Corner is now
    // a grandchild of the canvas and needs the path, whereas GameObject::Find below finds it by
    // its bare name.
    EXPECT_EQ(canvas->transform().Find("corner"), nullptr);
    EXPECT_EQ(canvas->transform().Find("other/corner")->gameObject(), corner);
    // a path names an object by its parent, anywhere; an inactive one is not found
    EXPECT_EQ(GameObject::Find("other/corner"), corner);
    EXPECT_EQ(GameObject::Find("corner"), corner);
    // The canvas is above corner but is not its direct parent, so this path does not match.
    EXPECT_EQ(GameObject::Find("canvas/corner"), nullptr);
    corner->SetActive(false);
    EXPECT_EQ(GameObject::Find("other/corner"), nullptr);
}

TEST_F(LifecycleTest, TimeScaleAndFixedSteps) {
    App app(quiet());
    app.runFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
    // From here each frame adds 1/120 s to the scaled time and still 1/60 s to the others: 60
    // frames give 1 + 0.5 = 1.5 s scaled and 1 + 1 = 2 s unscaled.
    Time::setTimeScale(0.5f);
    app.runFrames(60);
    EXPECT_NEAR(Time::time(), 1.5, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-4);
    // Fixed time moves in whole steps of 0.02 s and can lag behind the scaled time by almost one
    // step, so the tolerance is slightly more than a step.
    EXPECT_NEAR(Time::fixedTime(), 1.5, 0.021);
}

TEST_F(LifecycleTest, EachFrameCallbackRunsInCreationOrderForThoseThatHaveIt) {
    App app(quiet());
    auto* a = GameObject::Create("a");
    a->AddComponent<Probe>()->tagName = "a";
    GameObject::Create("b")->AddComponent<LateOnly>();
    GameObject::Create("c")->AddComponent<Holder>();
    a->AddComponent<Probe>()->tagName = "a2";  // later on an earlier object: runs after the others
    calls.clear();
    app.runFrames(1);
    // The order follows the creation of the components, not of their objects: a2 sits on the first
    // object but comes last. Every Start is made before the first Update.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Start", "late.Start", "holder.Start", "a2.Start", "a.Update",
                                        "a2.Update", "a.LateUpdate", "late.LateUpdate", "a2.LateUpdate"}));
    // what has nothing to do in a frame is on none of its lists
    App::ListSizes lists = app.listSizes();
    // The four are a, late, holder and a2. Both probes are on all three frame lists, LateOnly
    // joins them for LateUpdate, and Holder is on none once its Start has run.
    EXPECT_EQ(lists.all, 4u);
    EXPECT_EQ(lists.starts, 0u);
    EXPECT_EQ(lists.updates, 2u);
    EXPECT_EQ(lists.lateUpdates, 3u);
    EXPECT_EQ(lists.fixedUpdates, 2u);
}

// A behaviour made first acts, in its Update, on the probe "t" made after it (or on "e", made before
// it) and the frame goes on.
TEST_F(LifecycleTest, ChangesMadeInsideUpdateTakeEffectWithinTheSameFrame) {
    // Each case gives the action and the exact calls of two frames, so that both the immediate
    // effect and the lasting one are fixed.
    struct Case {
        const char* name;
        std::function<void(Probe* earlier, Probe* target)> act;
        std::vector<std::string> frame;  // the calls of the frame in which it acts
        std::vector<std::string> next;   // and of the frame after
    };
    const std::vector<std::string> both{"e.Update", "t.Update", "e.LateUpdate", "t.LateUpdate"};
    const std::vector<std::string> earlierOnly{"e.Update", "e.LateUpdate"};
    // The three ways to destroy differ in timing. Destroy on the component t takes it out of the
    // running frame at once, but its OnDisable and OnDestroy wait for the end. DestroyImmediate
    // makes both calls inside the driver's Update. Destroy on the object lets t finish its Update
    // and LateUpdate first. In the last case the new probe logs p.Awake because its tag is set
    // after AddComponent returns, and it has no Update until it has started in the next frame.
    const std::vector<Case> cases{
        {"disable a later one",
         [](Probe*, Probe* t) { t->setEnabled(false); },
         {"e.Update", "t.OnDisable", "e.LateUpdate"},
         earlierOnly},
        {"deactivate a later one's parent",
         [](Probe*, Probe* t) { t->gameObject()->parent()->SetActive(false); },
         {"e.Update", "t.OnDisable", "e.LateUpdate"},
         earlierOnly},
        {"move a later one under an inactive object",
         [](Probe*, Probe* t) {
             // The new parent is switched off before the move, so it is the move itself that has
             // to bring t its OnDisable.
             auto* away = GameObject::Create("away");
             away->SetActive(false);
             t->gameObject()->SetParent(away);
         },
         {"e.Update", "t.OnDisable", "e.LateUpdate"},
         earlierOnly},
        {"destroy a later one",
         [](Probe*, Probe* t) { Destroy(t); },
         {"e.Update", "e.LateUpdate", "t.OnDisable", "t.OnDestroy"},
         earlierOnly},
        {"destroy a later one's object now",
         [](Probe*, Probe* t) { DestroyImmediate(t->gameObject()); },
         {"e.Update", "t.OnDisable", "t.OnDestroy", "e.LateUpdate"},
         earlierOnly},
        {"destroy a later one's object at the end of the frame",
         [](Probe*, Probe* t) { Destroy(t->gameObject()); },
         {"e.Update", "t.Update", "e.LateUpdate", "t.LateUpdate", "t.OnDisable", "t.OnDestroy"},
         earlierOnly},
        {"disable an earlier one",
         [](Probe* e, Probe*) { e->setEnabled(false); },
         {"e.Update", "e.OnDisable", "t.Update", "t.LateUpdate"},
         {"t.Update", "t.LateUpdate"}},
        {"add a component",
         [](Probe*, Probe* t) { t->gameObject()->AddComponent<Probe>()->tagName = "n"; },
         {"e.Update", "p.Awake", "p.OnEnable", "t.Update", "e.LateUpdate", "t.LateUpdate"},
         {"n.Start", "e.Update", "t.Update", "n.Update", "e.LateUpdate", "t.LateUpdate", "n.LateUpdate"}},
    };
    for (const Case& c : cases) {
        // Names the running case in a failure message, as the checks are shared by all of them.
        SCOPED_TRACE(c.name);
        App app(quiet());
        // The order of creation matters: e updates before the driver and t after it. So a change
        // made by the driver finds e.Update already done and t.Update still to come.
        auto* earlier = GameObject::Create("earlier")->AddComponent<Probe>();
        earlier->tagName = "e";
        auto* driver = GameObject::Create("driver")->AddComponent<Driver>();
        // The target gets a parent of its own because one case switches that parent off.
        auto* parent = GameObject::Create("parent");
        auto* target = GameObject::Create("target", parent)->AddComponent<Probe>();
        target->tagName = "t";
        Time::setFixedDeltaTime(10);  // no fixed steps in between
        // Uses up the Start calls while the driver still does nothing, so that the recorded frames
        // hold only the per-frame calls and the effect of the action.
        app.runFrames(1);
        bool once = true;
        driver->onUpdate = [&] {
            // Acts in the first recorded frame only. In the second, target may already be
            // destroyed, and acting again would use a dangling pointer.
            if (once) c.act(earlier, target);
            once = false;
        };
        calls.clear();
        app.runFrames(1);
        EXPECT_EQ(calls, c.frame);
        calls.clear();
        app.runFrames(1);
        EXPECT_EQ(calls, c.next);
    }
}

TEST_F(LifecycleTest, WhatWakesOrComesBackInsideUpdateRunsInItsPlace) {
    App app(quiet());
    auto* driver = GameObject::Create("driver")->AddComponent<Driver>();
    auto* sleeping = GameObject::Create("sleeping");
    sleeping->SetActive(false);
    sleeping->AddComponent<Probe>()->tagName = "s";  // never awake yet
    // The frame below starts this probe but not the sleeping one. That is the difference under
    // test: u has its Start behind it when it comes back, s does not.
    auto* paused = GameObject::Create("paused")->AddComponent<Probe>();
    paused->tagName = "u";
    Time::setFixedDeltaTime(10);  // no fixed steps in between
    app.runFrames(1);
    // Happens between frames, and its OnDisable is cleared from the list before the recorded
    // frames begin.
    paused->setEnabled(false);
    bool once = true;
    driver->onUpdate = [&] {
        if (!once) return;
        once = false;
        sleeping->SetActive(true);
        paused->setEnabled(true);
    };
    calls.clear();
    app.runFrames(2);
    // the one that had started updates in this very frame; the new one starts in the next
    EXPECT_EQ(calls,
              (std::vector<std::string>{"s.Awake", "s.OnEnable", "u.OnEnable", "u.Update", "u.LateUpdate",
                                        "s.Start", "s.Update", "u.Update", "s.LateUpdate", "u.LateUpdate"}));
}

// Leaves out the references that read null. The plain pointers it returns hold only until the next
// destroy is carried out, so the list is built anew after each frame.
template <class T>
std::vector<T*> live(const std::vector<Ref<T>>& refs) {
    std::vector<T*> out;
    for (auto& r : refs)
        if (r) out.push_back(r.get());
    return out;
}

// Random changes between frames: after each one, activeInHierarchy is what the parents say, and the
// next frame updates exactly the probes that are active and enabled, each once.
TEST_F(LifecycleTest, ActivityAndUpdatesFollowRandomChangesToTheTree) {
    class Counter : public Behaviour {
    public:
        int updates = 0;
        void Update() override { ++updates; }
    };
    App app(quiet());
    // The seed is fixed, so each run makes the same changes and a failing step can be repeated.
    std::mt19937 random(17);
    // Returns an index from 0 to n - 1. n must not be 0, as the remainder of a division by zero is
    // undefined.
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Counter>> counters;
    for (int i = 0; i < 24; ++i) {
        // The test for an empty list comes first, so pick is not called with 0 for the first
        // object. Later ones have about one chance in four of being a root.
        GameObject* parent = objects.empty() || pick(4) == 0 ? nullptr : objects[pick(objects.size())].get();
        objects.emplace_back(GameObject::Create("o" + std::to_string(i), parent));
        counters.emplace_back(objects.back()->AddComponent<Counter>());
    }
    Scene* templates = nullptr;
    for (int step = 0; step < 400; ++step) {
        // Destroying an object takes its whole subtree, so one step can remove many. Adding one
        // here keeps gos from being empty. Since each object is made with a Counter and no step
        // destroys a Counter alone, cs is not empty either, and both can be passed to pick.
        if (live(objects).size() < 4) {  // what a destroy took away
            objects.emplace_back(GameObject::Create("r" + std::to_string(step)));
            counters.emplace_back(objects.back()->AddComponent<Counter>());
        }
        auto gos = live(objects);
        auto cs = live(counters);
        GameObject* go = gos[pick(gos.size())];
        switch (pick(8)) {
            case 0:
            case 1:
                go->SetActive(!go->activeSelf());
                break;
            case 2: {
                // The target may be go itself or something below it, as it is picked from all live
                // objects; one time in five go becomes a root.
                GameObject* to = pick(5) == 0 ? nullptr : gos[pick(gos.size())];
                go->SetParent(to);  // under its own child it is refused
                break;
            }
            case 3:
                cs[pick(cs.size())]->setEnabled(pick(2) == 0);
                break;
            case 4:
                if (gos.size() > 8) Destroy(go);
                break;
            case 5:
                counters.emplace_back(go->AddComponent<Counter>());
                break;
            case 6:
                objects.emplace_back(GameObject::Create("n" + std::to_string(step), go));
                counters.emplace_back(objects.back()->AddComponent<Counter>());
                break;
            default:
                // Only a root is moved, and rarely, so that most of the tree stays in play. The
                // scene it lands in is remembered, because what lies there counts as inactive
                // whatever its own flags say.
                if (pick(10) == 0 && !go->parent()) {
                    SceneManager::MoveToAssetStore(go);
                    templates = go->scene();
                }
                break;
        }
        // Counts start from zero before each frame, so the check below sees the calls of this
        // frame alone.
        for (Counter* c : live(counters)) c->updates = 0;
        app.runFrames(1);
        for (GameObject* g : live(objects)) {
            // Until a first object has been moved, templates is null, and the second half keeps a
            // null scene from being taken for the store.
            bool active = !(g->scene() == templates && templates);
            // The walk begins at the object itself, so one switched off flag anywhere from there
            // up to the root makes the expected value false.
            for (const GameObject* p = g; p; p = p->parent()) active = active && p->activeSelf();
            ASSERT_EQ(g->activeInHierarchy(), active) << "step " << step << ", " << g->name();
        }
        // The counters are collected again, since the frame may have carried out a destroy and
        // left pointers in cs dangling. A Counter added in this step is expected to update as
        // well: it starts and updates in the same frame.
        for (Counter* c : live(counters))
            ASSERT_EQ(c->updates, c->isActiveAndEnabled() ? 1 : 0) << "step " << step << ", " << c->name();
    }
}

}  // namespace
