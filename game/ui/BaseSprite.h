#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Ref.h"
#include "engine/toolkit/GComponent.h"
#include "game/ui/BaseVo.h"

// The base of every window built from a UI package. A subclass constructor stores its arguments and
// calls CreateUI; the window is built full-screen on the "Sprite" layer once its package is loaded
// (at once when an earlier window had it loaded), runs AddEvents and its creation callback, and counts
// toward the modal mask while it is open if asked to. It closes itself from its own button, tap or
// timer through dispose.
//
// Open a window with Show<T>(...): the registry of open windows keeps it until it is disposed (and the
// frame after), so the opener may forget it. A window made any other way must be disposed by its owner
// before it goes.
//
// A subclass that overrides dispose starts with `if (hasDispose) return; BaseSprite::dispose();`.
class BaseSprite {
public:
    // The creation callback; it is given no data.
    using CallBack = std::function<void(const std::any&)>;
    using TimerCallback = std::function<void(const std::any&)>;

    template <class T, class... Args>
    static std::shared_ptr<T> Show(Args&&... args) {
        static_assert(std::is_base_of_v<BaseSprite, T>);
        auto window = std::make_shared<T>(std::forward<Args>(args)...);
        keep(window);
        return window;
    }

    BaseSprite();
    virtual ~BaseSprite() = default;
    BaseSprite(const BaseSprite&) = delete;
    BaseSprite& operator=(const BaseSprite&) = delete;

    // Builds the window from component uiName of package packgeName: now when the package was asked
    // for before and has loaded, when its load ends while it is loading, and after a load of its own
    // otherwise. A window that cannot be built (its package fails to load, or lacks the component) is
    // disposed, as if closed at once; the next window of a failed package asks for it again.
    void CreateUI(const std::string& packgeName, const std::string& uiName, CallBack callback, bool showMask);
    // The last step of building: AddEvents, the creation callback (once), then the mask count.
    void InvokeCallback(const std::any& param);

    virtual void AddEvents() {}
    virtual void RemoveEvents() {}
    // Cancels the window's timers, takes its listeners off, disposes its view and its model, and gives
    // back its mask count if it took one. Again does nothing.
    virtual void dispose();
    virtual void SetActive(bool value);

    // Toolkit timers that call callback(arg), recorded so that dispose cancels them. Each returns the
    // timer's id for clearTimer (0, and no timer, for an empty callback or a disposed window).
    int doFrame(TimerCallback callback, std::any arg = {});
    int doLoop(float interval, TimerCallback callback, std::any arg = {});
    // Calls back at once, then as doLoop.
    int doLoopBegin(float interval, TimerCallback callback, std::any arg = {});
    // num times (0 or less: until cancelled, as the toolkit counts).
    int doNum(float interval, int num, TimerCallback callback, std::any arg = {});
    int doOnce(float interval, TimerCallback callback, std::any arg = {});
    void clearTimer(int timer);
    // Last registered first.
    void clearAllTime();

    // Built and not disposed: the view is on its layer.
    bool built() const { return built_ && !hasDispose; }

    // The packages any window has asked for and not seen fail, in the order asked.
    static const std::vector<std::string>& arr();
    // Windows opened with Show and not disposed yet.
    static int openCount();

    bool isMaskUGUI = false;
    std::vector<int> timeList;  // toolkit timer ids
    bool isPlaySound = false;
    CallBack call;
    bool hasDispose = false;
    engine::Ref<engine::GComponent> mainView;
    // The window's own model: made by CreateUI unless the subclass set one first.
    std::shared_ptr<BaseVo> vo;

protected:
    using Token = std::weak_ptr<BaseSprite*>;
    // Expires when the window object goes: a late callback that holds it finds out it is gone.
    Token aliveToken() const { return self_; }

private:
    void build();
    int addTimer(float interval, int repeat, TimerCallback callback, std::any arg);
    static void keep(std::shared_ptr<BaseSprite> window);
    static void packageLoaded(const std::string& packageName);
    static void packageFailed(const std::string& packageName);
    static void flushDisposed();

    std::string packageName_, uiName_;
    bool requested_ = false;
    bool built_ = false;
    bool eventsAdded_ = false;
    bool maskCounted_ = false;
    // Held weakly by the load queue and by timers: they skip a window that is gone.
    std::shared_ptr<BaseSprite*> self_;

    struct State {
        std::vector<std::string> arr;
        std::map<std::string, std::vector<Token>> loading;  // windows waiting, by package
        std::vector<std::shared_ptr<BaseSprite>> open;
        std::vector<std::shared_ptr<BaseSprite>> disposed;  // let go of a frame later
        bool flushPending = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};
