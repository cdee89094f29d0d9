#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/BehaviourList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

struct AppOptions {
    std::string savePath;  // "" keeps the save in memory
    std::string contentDir = MERGE_CONTENT_DIR;
    bool realTime = false;  // the player; tests run on virtual time
    std::uint32_t seed = 0x5eed;
    bool echoLog = true;
};

// Where a frame hook runs within the frame.
enum class FrameStage {
    FrameStart,  // clocks
    FixedStep,   // physics, before FixedUpdate
    Input,       // input, then the event system's taps and drags
    Timers,      // toolkit timers, after routines
    Tweens,
    EndOfFrame,  // after LateUpdate and destruction, before the storage commit
};

// One run of the game: the frame loop, the scenes, the stored settings and every per-run state.
// Static state of the game's classes lives here too (statics<T>()), so a new App is a fresh process.
class App {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit App(AppOptions options = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& current();
    static bool exists();

    // The per-run state of type T, created on first use and dropped with the App.
    template <class T>
    static T& statics() {
        App& a = current();
        auto key = std::type_index(typeid(T));
        if (auto it = a.staticsIndex_.find(key); it != a.staticsIndex_.end())
            return *static_cast<T*>(a.statics_[it->second]->get());
        auto holder = std::make_unique<Holder<T>>();
        T* p = &holder->value;
        a.staticsIndex_[key] = a.statics_.size();
        a.statics_.push_back(std::move(holder));
        return *p;
    }

    const AppOptions& options() const { return options_; }
    Prefs& prefs() { return prefs_; }
    const Prefs::OpenResult& saveOpened() const { return saveOpened_; }
    SceneManager& scenes() { return *scenes_; }
    TimeState& timeState() { return time_; }
    RoutineScheduler& routines() { return *routines_; }

    // One frame of the given real duration.
    void frame(double unscaledSeconds);
    // Virtual time: n frames of 1/60 s.
    void runFrames(int n);
    void advance(double seconds);

    // The window's focus: every live component hears of a change. A component starting while the game
    // has the focus hears OnApplicationFocus(true) right after its Start.
    void setFocus(bool hasFocus);
    void setPaused(bool paused);
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Quit callbacks and the last commit; the destructor does it if nobody did.
    void shutdown();

    int addFrameHook(FrameStage stage, std::function<void()> fn, int order = 0);
    void removeFrameHook(int id);

    // Deferred creation: while any scope is open, components added wait for their Awake until the
    // last scope closes, so builders can set editor values first.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    // Engine internals.
    void scheduleDestroy(Object* obj);
    void destroyNow(Object* obj);
    void componentAdded(Component* c);
    void activationChanged(GameObject* go);
    // Puts a behaviour on the frame's lists it belongs on now, and takes it off the others.
    void refreshLists(Behaviour* b);
    void forget(Behaviour* b);
    bool building() const { return buildDepth_ > 0; }
    bool commit();

    // Moves whenever the scenes' objects, their order, activity, components or enabled flags change,
    // so what is worked out from them can be kept until it does.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void hierarchyChanged() { ++hierarchyVersion_; }
    // Behaviours on the frame's lists: waiting for Start, with an Update, a LateUpdate, a FixedUpdate.
    struct ListSizes {
        std::size_t all, starts, updates, lateUpdates, fixedUpdates;
    };
    ListSizes listSizes() const;

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
        virtual void* get() = 0;
    };
    template <class T>
    struct Holder : HolderBase {
        T value{};
        void* get() override { return &value; }
    };
    struct Hook {
        int id;
        FrameStage stage;
        int order;
        std::function<void()> fn;
    };

    enum List : std::uint8_t { kAll = 1, kStarts = 2, kUpdates = 4, kLateUpdates = 8, kFixedUpdates = 16 };

    void runHooks(FrameStage stage);
    void flushAwake();
    void awakeAndEnable(Behaviour* b);
    void callStarts();
    // Every behaviour of the run there was when it was called, in order; ones that went are skipped.
    template <class F>
    void forEachLiveBehaviour(F&& f);
    void setListed(Behaviour* b, List list, bool on);
    BehaviourList& list(List which);
    void processDestroyQueue();
    void destroyGameObject(GameObject* go);
    void destroyComponent(Component* c);

    AppOptions options_;
    App* previous_ = nullptr;
    Prefs prefs_;
    Prefs::OpenResult saveOpened_;
    TimeState time_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::unordered_map<std::type_index, std::size_t> staticsIndex_;
    std::vector<std::unique_ptr<HolderBase>> statics_;
    std::vector<Hook> hooks_;
    int nextHookId_ = 0;
    BehaviourList all_, starts_, updates_, lateUpdates_, fixedUpdates_;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t hierarchyVersion_ = 1;
    std::vector<Ref<Behaviour>> pendingAwake_;
    std::vector<std::function<void()>> hooksToRun_;
    std::vector<detail::RefBase> destroyQueue_;
    int buildDepth_ = 0;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool hasFocus_ = true;
    double realStart_ = 0;
};

}  // namespace engine
