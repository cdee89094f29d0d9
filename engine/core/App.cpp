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
App* g_current = nullptr;
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {
    previous_ = g_current;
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
    processDestroyQueue();
    routines_.reset();
    commit();
    // Static state goes newest first: later classes may lean on earlier ones.
    while (!statics_.empty()) statics_.pop_back();
    staticsIndex_.clear();
    hooks_.clear();
    scenes_.reset();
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
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;
}

void App::runHooks(FrameStage stage) {
    std::vector<std::function<void()>> run;
    for (auto& h : hooks_)
        if (h.stage == stage && h.fn) run.push_back(h.fn);
    for (auto& f : run) f();
}

template <class F>
void App::forEachLiveBehaviour(F&& f) {
    auto snapshot = behaviours_;
    for (auto& r : snapshot)
        if (auto* b = r.get(); b && !b->destroyPending()) f(b);
}

void App::frame(double dt) {
    if (dt < 0) dt = 0;
    time_.frameCount++;
    if (scenes_->processPending()) time_.levelLoadTime = time_.time;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    time_.realtime = options_.realTime ? steadySeconds() - realStart_ : time_.realtime + dt;
    runHooks(FrameStage::FrameStart);

    time_.fixedAccumulator += time_.deltaTime;
    for (int steps = 0; time_.fixedAccumulator >= time_.fixedDeltaTime; ++steps) {
        if (steps == 10) {  // a long stall: drop the backlog rather than spiral
            time_.fixedAccumulator = 0;
            break;
        }
        time_.fixedTime += time_.fixedDeltaTime;
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        runHooks(FrameStage::FixedStep);
        forEachLiveBehaviour([](Behaviour* b) {
            if (b->started_ && b->isActiveAndEnabled()) b->FixedUpdate();
        });
    }

    runHooks(FrameStage::Input);
    callStarts();
    forEachLiveBehaviour([](Behaviour* b) {
        if (b->started_ && b->isActiveAndEnabled()) b->Update();
    });
    routines_->step();
    runHooks(FrameStage::Timers);
    runHooks(FrameStage::Tweens);
    forEachLiveBehaviour([](Behaviour* b) {
        if (b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
    });
    processDestroyQueue();
    runHooks(FrameStage::EndOfFrame);
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), [](auto& r) { return !r; }),
                      behaviours_.end());
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](auto& h) { return !h.fn; }), hooks_.end());
    commit();
}

void App::runFrames(int n) {
    for (int i = 0; i < n; ++i) frame(kFrameSeconds);
}

void App::advance(double seconds) {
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
    shutDown_ = true;
    forEachLiveBehaviour([](Behaviour* b) {
        if (b->awoken_ && b->isActiveAndEnabled()) b->OnApplicationQuit();
    });
    commit();
}

// ---- lifecycle -------------------------------------------------------------------------------------

void App::componentAdded(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    behaviours_.emplace_back(b);
    if (buildDepth_ > 0)
        pendingAwake_.emplace_back(b);
    else if (c->gameObject()->activeInHierarchy())
        awakeAndEnable(b);
}

void App::awakeAndEnable(Behaviour* b) {
    Ref<Behaviour> ref(b);
    if (b->destroyPending()) return;
    if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
    }
    if (!ref || ref->destroyPending()) return;
    if (b->enabled_ && !b->enableCalled_ && b->gameObject()->activeInHierarchy()) {
        b->enableCalled_ = true;
        b->OnEnable();
    }
}

void App::flushAwake() {
    while (!pendingAwake_.empty()) {
        auto list = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (auto& r : list)
            if (auto* b = r.get(); b && b->gameObject()->activeInHierarchy()) awakeAndEnable(b);
    }
}

void App::callStarts() {
    forEachLiveBehaviour([](Behaviour* b) {
        if (!b->started_ && b->awoken_ && b->isActiveAndEnabled()) {
            b->started_ = true;
            b->Start();
        }
    });
}

namespace {
void collectBehaviours(GameObject* go, std::vector<Ref<Behaviour>>& out) {
    for (auto& c : go->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
    for (auto& ch : go->children()) collectBehaviours(ch.get(), out);
}
}  // namespace

void App::activationChanged(GameObject* go) {
    std::vector<Ref<Behaviour>> list;
    collectBehaviours(go, list);
    for (auto& r : list) {
        auto* b = r.get();
        if (!b || b->destroyPending()) continue;
        if (b->gameObject()->activeInHierarchy()) {
            if (buildDepth_ > 0) {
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
            if (r) routines_->stopAllOf(r.get());
        }
    }
}

void App::scheduleDestroy(Object* obj) {
    if (!obj || obj->destroyPending_) return;
    obj->destroyPending_ = true;
    destroyQueue_.emplace_back(obj);
}

void App::processDestroyQueue() {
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
    for (auto& r : list)
        if (auto* b = r.get(); b && b->enableCalled_) {
            b->enableCalled_ = false;
            b->OnDisable();
        }
    for (auto& r : list)
        if (auto* b = r.get(); b && b->awoken_ && !b->destroyCalled_) {
            b->destroyCalled_ = true;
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
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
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
            auto owned = std::move(*it);
            list.erase(it);
            break;
        }
}

}  // namespace engine
