/*
 * Runs the game frame by frame and carries each behaviour from creation to destruction. A frame
 * moves the clocks, runs the hooks stage by stage, calls the behaviours from ordered lists, then
 * destroys what was queued and commits the save. A behaviour enters through componentAdded, and
 * refreshLists moves it between the lists as its flags or its object's activity change. Callbacks
 * may destroy objects, so the lifecycle code holds Refs across them and checks again before going
 * on.
 */
#include "engine/core/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
namespace {
// Each App keeps the one it replaced in previous_, so nested Apps must be destroyed in the reverse
// order of their creation.
App* g_current = nullptr;
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {
    previous_ = g_current;
    // Set before the statics below are touched, since statics() finds its App through current().
    g_current = this;
    Log::SetEnabled(true);
    Log::SetEcho(options_.echoLog);
    Log::ClearLines();
    realStart_ = steadySeconds();
    routines_ = std::make_unique<RoutineScheduler>();
    scenes_ = std::make_unique<SceneManager>();
    if (!options_.savePath.empty()) {
        saveOpened_ = prefs_.open(options_.savePath);
        if (saveOpened_.recovered)
            Log::Error(saveOpened_.message);
        else if (!saveOpened_.ok)
            Log::Error(saveOpened_.message.empty() ? "the save could not be opened; playing without saving"
                                                   : saveOpened_.message);
    } else {
        saveOpened_.ok = true;
    }
    statics<Random::State>().gen.seed(options_.seed);
}

App::~App() {
    shutdown();
    routines_->stopAll();
    scenes_->unloadAll();
    // Must come before routines_ is reset, because destroying a behaviour calls
    // routines_->stopAllOf.
    processDestroyQueue();
    routines_.reset();
    // Catches what OnDisable and OnDestroy stored after shutdown() had made its own commit.
    commit();
    // Static state goes newest first: later classes may lean on earlier ones.
    while (!statics_.empty()) statics_.pop_back();
    staticsIndex_.clear();
    hooks_.clear();
    scenes_.reset();
    // anything that outlives the run must not reach back into it
    all_.run(nextOrder_, [](Behaviour* b) { b->listedBy_ = nullptr; });
    g_current = previous_;
}

App& App::current() {
    if (!g_current) {
        std::fprintf(stderr, "engine: no App is running\n");
        std::abort();
    }
    return *g_current;
}

bool App::exists() { return g_current != nullptr; }

App::BuildScope::BuildScope() { ++App::current().buildDepth_; }
App::BuildScope::~BuildScope() {
    App& a = App::current();
    // The depth is already 0 when flushAwake runs, so a component added by an Awake is woken at
    // once instead of being queued.
    if (--a.buildDepth_ == 0) a.flushAwake();
}

int App::addFrameHook(FrameStage stage, std::function<void()> fn, int order) {
    int id = ++nextHookId_;
    hooks_.push_back({id, stage, order, std::move(fn)});
    std::stable_sort(hooks_.begin(), hooks_.end(), [](const Hook& a, const Hook& b) {
        return a.stage != b.stage ? a.stage < b.stage : a.order < b.order;
    });
    return id;
}

void App::removeFrameHook(int id) {
    // Only empties the function; frame() erases the entry at its end. runHooks works from copies,
    // so a hook removed by another of the same stage still runs in that pass.
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;
}

void App::runHooks(FrameStage stage) {
    std::vector<std::function<void()>> run;
    run.swap(hooksToRun_);  // its room is kept from frame to frame
    run.clear();
    // Copied out before any is called, because a hook may add others, which reorders or
    // reallocates hooks_. Those added now wait for the stage's next pass.
    for (auto& h : hooks_)
        if (h.stage == stage && h.fn) run.push_back(h.fn);
    for (auto& f : run) f();
    run.clear();
    hooksToRun_.swap(run);
}

template <class F>
void App::forEachLiveBehaviour(F&& f) {
    all_.run(nextOrder_, [&](Behaviour* b) {
        if (!b->destroyPending()) f(b);
    });
}

BehaviourList& App::list(List which) {
    switch (which) {
        case kStarts:
            return starts_;
        case kUpdates:
            return updates_;
        case kLateUpdates:
            return lateUpdates_;
        case kFixedUpdates:
            return fixedUpdates_;
        default:
            return all_;
    }
}

void App::setListed(Behaviour* b, List which, bool on) {
    // lists_ mirrors the membership as bits, so a repeated call cannot add a behaviour twice.
    if (((b->lists_ & which) != 0) == on) return;
    if (on) {
        list(which).add(b, b->order_);
        b->lists_ |= which;
    } else {
        list(which).remove(b, b->order_);
        b->lists_ &= static_cast<std::uint8_t>(~which);
    }
}

void App::refreshLists(Behaviour* b) {
    if (b->listedBy_ != this) return;
    const bool runs = b->awoken_ && b->enabled_ && !b->destroyPending() && !b->destroyCalled_ &&
                      b->gameObject() && b->gameObject()->activeInHierarchy();
    const std::uint8_t kind = b->kind();
    // Until it has started, a behaviour waits on starts_ and on no per-frame list. Afterwards its
    // kind decides: 7 is kKindKnown, kBehaviour and kUpdates (1 + 2 + 4), so it joins updates_
    // alone.
    setListed(b, kStarts, runs && !b->started_);
    setListed(b, kUpdates, runs && b->started_ && (kind & Component::kUpdates));
    setListed(b, kLateUpdates, runs && b->started_ && (kind & Component::kLateUpdates));
    setListed(b, kFixedUpdates, runs && b->started_ && (kind & Component::kFixedUpdates));
}

// Called from the behaviour's destructor, so that no list keeps a pointer to freed memory.
void App::forget(Behaviour* b) {
    if (b->listedBy_ != this) return;
    for (List which : {kAll, kStarts, kUpdates, kLateUpdates, kFixedUpdates}) setListed(b, which, false);
    b->listedBy_ = nullptr;
}

App::ListSizes App::listSizes() const {
    return {all_.size(), starts_.size(), updates_.size(), lateUpdates_.size(), fixedUpdates_.size()};
}

void App::frame(double dt) {
    if (dt < 0) dt = 0;
    time_.frameCount++;
    // time_.time has not moved yet, so levelLoadTime is the time at which the last frame ended.
    if (scenes_->processPending()) time_.levelLoadTime = time_.time;
    time_.unscaledDeltaTime = dt;
    // Capped first, then scaled: with a maximum of 0.1 and a timeScale of 2, a dt of 0.5 gives
    // 0.2, while unscaledTime still moves by 0.5.
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    time_.realtime = options_.realTime ? steadySeconds() - realStart_ : time_.realtime + dt;
    runHooks(FrameStage::FrameStart);

    // What is left over carries to the next frame: with a fixed step of 0.25, an accumulator of
    // 0.625 runs two steps and keeps 0.125.
    time_.fixedAccumulator += time_.deltaTime;
    for (int steps = 0; time_.fixedAccumulator >= time_.fixedDeltaTime; ++steps) {
        if (steps == 10) {  // a long stall: drop the backlog rather than spiral
            time_.fixedAccumulator = 0;
            break;
        }
        time_.fixedTime += time_.fixedDeltaTime;
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        runHooks(FrameStage::FixedStep);
        fixedUpdates_.run(nextOrder_, [](Behaviour* b) { b->FixedUpdate(); });
    }

    runHooks(FrameStage::Input);
    // Comes after the fixed steps, so a behaviour that starts now gets its first FixedUpdate in a
    // later frame.
    callStarts();
    updates_.run(nextOrder_, [](Behaviour* b) { b->Update(); });
    routines_->step();
    runHooks(FrameStage::Timers);
    runHooks(FrameStage::Tweens);
    lateUpdates_.run(nextOrder_, [](Behaviour* b) { b->LateUpdate(); });
    // Before the commit, so what OnDestroy stores is saved in the same frame.
    processDestroyQueue();
    runHooks(FrameStage::EndOfFrame);
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](auto& h) { return !h.fn; }), hooks_.end());
    commit();
}

void App::runFrames(int n) {
    for (int i = 0; i < n; ++i) frame(kFrameSeconds);
}

void App::advance(double seconds) {
    // Rounds to the nearest frame but runs at least one: 0.1 s gives 6 frames, and 0.001 s rounds
    // to 0 and so gives 1.
    int n = static_cast<int>(seconds / kFrameSeconds + 0.5);
    runFrames(n < 1 ? 1 : n);
}

bool App::commit() {
    if (!prefs_.isOpen()) return true;
    if (prefs_.pendingChanges() == 0) return true;
    bool ok = prefs_.commit();
    if (!ok) Log::Error("the save could not be written: " + prefs_.lastError());
    return ok;
}

void App::setFocus(bool hasFocus) {
    hasFocus_ = hasFocus;
    forEachLiveBehaviour([&](Behaviour* b) {
        if (b->awoken_ && b->isActiveAndEnabled()) b->OnApplicationFocus(hasFocus);
    });
    // After the callbacks, so that what they store on losing the focus is written too.
    if (!hasFocus) commit();
}

void App::setPaused(bool paused) {
    forEachLiveBehaviour([&](Behaviour* b) {
        if (b->awoken_ && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
    });
    if (paused) commit();
}

void App::shutdown() {
    if (shutDown_) return;
    // Set first, so the quit callbacks run once even if one of them calls shutdown() again.
    shutDown_ = true;
    forEachLiveBehaviour([](Behaviour* b) {
        if (b->awoken_ && b->isActiveAndEnabled()) b->OnApplicationQuit();
    });
    commit();
}

// ---- lifecycle -------------------------------------------------------------------------------------

void App::componentAdded(Component* c) {
    // a component not added as its own type (none is, today) is taken to do everything each frame
    if (!(c->kind_ & Component::kKindKnown))
        c->kind_ = dynamic_cast<Behaviour*>(c)
                       ? Component::kKindKnown | Component::kBehaviour | Component::kEveryFrame
                       : Component::kKindKnown;
    if (!(c->kind_ & Component::kBehaviour)) return;
    auto* b = static_cast<Behaviour*>(c);
    b->order_ = nextOrder_++;
    b->listedBy_ = this;
    setListed(b, kAll, true);
    // On an inactive object outside any scope nothing more happens here; activationChanged wakes
    // the behaviour when the object becomes active.
    if (buildDepth_ > 0)
        pendingAwake_.emplace_back(b);
    else if (c->gameObject()->activeInHierarchy())
        awakeAndEnable(b);
}

void App::awakeAndEnable(Behaviour* b) {
    Ref<Behaviour> ref(b);
    if (b->destroyPending()) return;
    if (!b->awoken_) {
        // Set before the call, so an Awake that switches its own object off and on does not run
        // twice.
        b->awoken_ = true;
        refreshLists(b);
        b->Awake();
    }
    // Awake may have destroyed b, so the Ref is asked before b is touched again.
    if (!ref || ref->destroyPending()) return;
    if (b->enabled_ && !b->enableCalled_ && b->gameObject()->activeInHierarchy()) {
        // Set before the call, so a setEnabled(false) inside OnEnable is answered with OnDisable.
        b->enableCalled_ = true;
        b->OnEnable();
    }
}

void App::flushAwake() {
    while (!pendingAwake_.empty()) {
        // Moved out so that the vector being walked cannot grow under the loop. Those on inactive
        // objects are dropped here and left to activationChanged.
        auto list = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (auto& r : list)
            if (auto* b = r.get(); b && b->gameObject()->activeInHierarchy()) awakeAndEnable(b);
    }
}

void App::callStarts() {
    starts_.run(nextOrder_, [this](Behaviour* b) {
        // refreshLists reads this flag and takes b off starts_, so Start comes once. A behaviour
        // created by a Start has an order past this run's limit and waits for the next frame.
        b->started_ = true;
        refreshLists(b);  // on to its per-frame lists, so its first Update comes this frame
        b->Start();
        // A component that starts in a focused game hears so, as a phone's engine tells them at launch.
        if (hasFocus_ && b->isActiveAndEnabled() && !b->destroyPending()) b->OnApplicationFocus(true);
    });
}

namespace {
void collectBehaviours(GameObject* go, std::vector<Ref<Behaviour>>& out) {
    for (auto& c : go->components())
        if (c->kind() & Component::kBehaviour) out.emplace_back(static_cast<Behaviour*>(c.get()));
    for (auto& ch : go->children()) collectBehaviours(ch.get(), out);
}
}  // namespace

void App::activationChanged(GameObject* go) {
    std::vector<Ref<Behaviour>> list;
    collectBehaviours(go, list);
    for (auto& r : list) {
        auto* b = r.get();
        if (!b || b->destroyPending()) continue;
        refreshLists(b);
        // Asked again for each behaviour, since an earlier callback may have changed the activity
        // once more.
        if (b->gameObject()->activeInHierarchy()) {
            if (buildDepth_ > 0) {
                // Inside a build scope only the first Awake is put off; one already awake gets its
                // OnEnable at once.
                if (!b->awoken_) pendingAwake_.push_back(r);
                else if (b->enabled_ && !b->enableCalled_) {
                    b->enableCalled_ = true;
                    b->OnEnable();
                }
            } else {
                awakeAndEnable(b);
            }
        } else {
            if (b->enableCalled_) {
                b->enableCalled_ = false;
                b->OnDisable();
            }
            // OnDisable may have destroyed b, hence the check on r.
            if (r) routines_->stopAllOf(r.get());
        }
    }
}

void App::scheduleDestroy(Object* obj) {
    if (!obj || obj->destroyPending_) return;
    // Also keeps a second request from queueing the object again.
    obj->destroyPending_ = true;
    destroyQueue_.emplace_back(obj);
    hierarchyChanged();
    if (auto* c = dynamic_cast<Component*>(obj); c && (c->kind() & Component::kBehaviour))
        refreshLists(static_cast<Behaviour*>(c));
}

void App::processDestroyQueue() {
    // OnDestroy may schedule more, so this repeats until nothing is queued. An entry that already
    // went with its parent yields null and is skipped.
    while (!destroyQueue_.empty()) {
        auto list = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : list)
            if (auto* o = r.object()) destroyNow(o);
    }
}

void App::destroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj))
        destroyGameObject(go);
    else if (auto* c = dynamic_cast<Component*>(obj))
        destroyComponent(c);
}

void App::destroyGameObject(GameObject* go) {
    Ref<GameObject> self(go);
    go->destroyPending_ = true;
    std::vector<Ref<Behaviour>> list;
    collectBehaviours(go, list);
    // The whole tree hears OnDisable before the first OnDestroy, so no OnDestroy here runs while a
    // collected behaviour still awaits its OnDisable.
    for (auto& r : list)
        if (auto* b = r.get(); b && b->enableCalled_) {
            b->enableCalled_ = false;
            b->OnDisable();
        }
    for (auto& r : list)
        if (auto* b = r.get(); b && b->awoken_ && !b->destroyCalled_) {
            b->destroyCalled_ = true;
            refreshLists(b);
            routines_->stopAllOf(b);
            b->OnDestroy();
        }
    if (!self) return;
    auto owned = self->detach();
    owned.reset();
}

void App::destroyComponent(Component* c) {
    Ref<Component> self(c);
    c->destroyPending_ = true;
    hierarchyChanged();
    if (c->kind() & Component::kBehaviour) {
        auto* b = static_cast<Behaviour*>(c);
        // destroyNow can be called without scheduleDestroy, so b may still be on the frame's
        // lists.
        refreshLists(b);
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            b->OnDisable();
        }
        if (self && b->awoken_ && !b->destroyCalled_) {
            b->destroyCalled_ = true;
            routines_->stopAllOf(b);
            b->OnDestroy();
        }
    }
    if (!self) return;
    auto* go = self->gameObject();
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == self.get()) {
            // Moved out before the erase, so the component's destructor runs once the list is
            // whole again.
            auto owned = std::move(*it);
            list.erase(it);
            hierarchyChanged();
            break;
        }
}

}  // namespace engine
