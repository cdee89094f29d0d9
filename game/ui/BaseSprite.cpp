/*
 * Takes a window from its request to its release. CreateUI builds at once when the package is in;
 * otherwise the window waits in the loading map until packageLoaded or packageFailed takes that
 * package's list. build ends in InvokeCallback, which adds the events, runs the opener's callback
 * and counts the mask. dispose undoes this and may come at any step, so later steps test
 * hasDispose again. The static State holds the open windows and the closed ones that flushDisposed
 * lets go.
 */
#include "game/ui/BaseSprite.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/toolkit/GRoot.h"
#include "engine/toolkit/Timers.h"
#include "engine/toolkit/UIPackage.h"
#include "game/core/L.h"
#include "game/core/ZQ/FGUILoader.h"
#include "game/ui/UILayerManager.h"

namespace {

// A package's own texts are English keys like the builders' captions: the player reads them in their
// language. What a window writes later it translates itself.
void translateTexts(engine::GComponent* com) {
    for (int i = 0; i < com->numChildren(); ++i) {
        engine::GObject* child = com->GetChildAt(i);
        if (child->asTextField() || child->asButton())
            if (const std::string text = child->text(); !text.empty()) child->setText(L::s(text));
        // Nested components are walked as well, but the contents of lists are left as they are.
        if (engine::GComponent* inner = child->asCom(); inner && !inner->asList()) translateTexts(inner);
    }
}

}  // namespace

using ZQ::Scripts::Core::FGUILoader;
using ZQ::Scripts::Core::UILayerManager;

// self_ is a token that ends with the object: waiting lists and timers hold it weakly, so they can
// tell when the window is gone.
BaseSprite::BaseSprite() : self_(std::make_shared<BaseSprite*>(this)) {}

const std::vector<std::string>& BaseSprite::arr() {
    return s().arr;
}

int BaseSprite::openCount() {
    return static_cast<int>(s().open.size());
}

// The registry shares ownership of the window from here on. One that is already closed was not in
// open when dispose looked for it, so it is queued for release here instead.
void BaseSprite::keep(std::shared_ptr<BaseSprite> window) {
    auto& st = s();
    if (!window->hasDispose) {
        st.open.push_back(std::move(window));
        return;
    }
    // Closed while it was being made.
    st.disposed.push_back(std::move(window));
    if (!st.flushPending) {
        st.flushPending = true;
        engine::Timers::inst().CallLater(&BaseSprite::flushDisposed);
    }
}

void BaseSprite::flushDisposed() {
    auto& st = s();
    // Lowered before the old list is destroyed at the end of this function, so a window closed by
    // one of those destructors lands in the emptied list and schedules a flush of its own.
    st.flushPending = false;
    auto gone = std::move(st.disposed);
    st.disposed.clear();
}

void BaseSprite::CreateUI(const std::string& packgeName, const std::string& uiName, CallBack callback,
                          bool showMask) {
    // A window takes one request in its life; a second call, or one after closing, does nothing
    // and drops its callback.
    if (hasDispose || requested_) return;
    requested_ = true;
    if (!vo) vo = std::make_shared<BaseVo>();
    call = std::move(callback);
    isMaskUGUI = showMask;
    packageName_ = packgeName;
    uiName_ = uiName;

    auto& st = s();
    if (auto it = st.loading.find(packgeName); it != st.loading.end()) {
        // Another window's load of it is on its way: built when that ends.
        it->second.push_back(self_);
        return;
    }
    if (std::find(st.arr.begin(), st.arr.end(), packgeName) == st.arr.end()) {
        st.arr.push_back(packgeName);
        // Listed before AddPackage is called, so a load that ends inside that call finds the
        // window waiting.
        st.loading[packgeName].push_back(self_);
        FGUILoader::AddPackage(
            packgeName, [packgeName] { packageLoaded(packgeName); },
            [packgeName] { packageFailed(packgeName); });
        return;
    }
    // The name is in arr and no load is under way, so the package is in. The opener's callback
    // then runs before CreateUI returns.
    build();
}

void BaseSprite::packageLoaded(const std::string& packageName) {
    auto& st = s();
    auto it = st.loading.find(packageName);
    if (it == st.loading.end()) return;
    // Taken out of the map before building: a build runs the opener's code, which may call
    // CreateUI for the same package and must then find it loaded.
    auto waiting = std::move(it->second);
    st.loading.erase(it);
    // In the order they were asked for, so the later ones lie on top.
    for (auto& token : waiting)
        if (auto self = token.lock(); self && !(*self)->hasDispose) (*self)->build();
}

void BaseSprite::packageFailed(const std::string& packageName) {
    auto& st = s();
    auto it = st.loading.find(packageName);
    if (it == st.loading.end()) return;
    auto waiting = std::move(it->second);
    st.loading.erase(it);
    std::erase(st.arr, packageName);  // so the next window of it asks again
    for (auto& token : waiting)
        if (auto self = token.lock(); self && !(*self)->hasDispose) {
            engine::Log::Error("window " + (*self)->uiName_ + " not built: package " + packageName +
                               " did not load");
            (*self)
                ->dispose();  // it closes as any window does: its opener's action runs, the registry lets go
        }
}

void BaseSprite::build() {
    if (built_ || hasDispose) return;
    engine::GObject* made = engine::UIPackage::CreateObject(packageName_, uiName_);
    engine::GComponent* view = made ? made->asCom() : nullptr;
    if (!view) {
        if (made) made->Dispose();
        engine::Log::Error("window " + uiName_ + " not built: package " + packageName_ +
                           " has no such component");
        dispose();
        return;
    }
    auto& root = engine::GRoot::inst();
    view->AddRelation(&root, engine::RelationType::Size);
    view->SetSize(root.width(), root.height());
    mainView = view;
    built_ = true;
    // Done before InvokeCallback, so texts the window writes there are not translated a second
    // time.
    translateTexts(view);

    auto* layers = UILayerManager::instance();
    engine::GComponent* layer = layers->GetLayer(UILayer::Sprite);
    if (!layer) {  // a window before the UI controller came up still gets the layers in their order
        layers->InitLayer();
        layer = layers->GetLayer(UILayer::Sprite);
    }
    if (layer) layer->AddChild(view);
    InvokeCallback({});
}

void BaseSprite::InvokeCallback(const std::any&) {
    if (!built_ || eventsAdded_ || hasDispose) return;
    // Set before AddEvents, so a dispose called from inside it still runs RemoveEvents.
    eventsAdded_ = true;
    AddEvents();
    if (hasDispose) return;
    if (call) {
        // Moved to a local because dispose clears call: a callback that closes its window would
        // otherwise be destroyed while it runs.
        CallBack once = std::move(call);
        call = nullptr;
        once(std::any{});
    }
    // Closed by its own callback: it never counted.
    if (hasDispose || !isMaskUGUI) return;
    // Remembered so that dispose lowers ChildrenNum only for a window that raised it.
    maskCounted_ = true;
    auto* layers = UILayerManager::instance();
    ++layers->ChildrenNum;
    layers->CheckChildren();
}

void BaseSprite::dispose() {
    if (hasDispose) return;
    // Set first, so a second dispose reached from the steps below returns at once.
    hasDispose = true;
    clearAllTime();
    if (eventsAdded_) RemoveEvents();
    if (engine::GComponent* view = mainView.get()) view->Dispose();
    mainView = nullptr;
    if (vo) {
        vo->Dispose();
        vo.reset();
    }
    call = nullptr;
    if (maskCounted_) {
        maskCounted_ = false;
        auto* layers = UILayerManager::instance();
        --layers->ChildrenNum;
        layers->CheckChildren();
    }
    // The registry lets go a frame later: this may be running inside the window's own callback.
    auto& st = s();
    auto it = std::find_if(st.open.begin(), st.open.end(), [this](auto& w) { return w.get() == this; });
    // Closed before keep got the window; keep queues it for release then.
    if (it == st.open.end()) return;
    st.disposed.push_back(std::move(*it));
    st.open.erase(it);
    if (!st.flushPending) {
        st.flushPending = true;
        engine::Timers::inst().CallLater(&BaseSprite::flushDisposed);
    }
}

void BaseSprite::SetActive(bool value) {
    if (engine::GComponent* view = mainView.get()) view->setVisible(value);
}

// Returns 0 and starts nothing for an empty callback or a closed window. The id goes into
// timeList, from which dispose stops the timer.
int BaseSprite::addTimer(float interval, int repeat, TimerCallback callback, std::any arg) {
    if (!callback || hasDispose) return 0;
    Token alive = self_;
    int id = engine::Timers::inst().Add(interval, repeat,
                                        [alive, callback = std::move(callback), arg = std::move(arg)] {
                                            if (!alive.expired()) callback(arg);
                                        });
    if (id) timeList.push_back(id);
    return id;
}

int BaseSprite::doFrame(TimerCallback callback, std::any arg) {
    return addTimer(0, 0, std::move(callback), std::move(arg));
}

int BaseSprite::doLoop(float interval, TimerCallback callback, std::any arg) {
    return addTimer(interval, 0, std::move(callback), std::move(arg));
}

int BaseSprite::doLoopBegin(float interval, TimerCallback callback, std::any arg) {
    if (!callback || hasDispose) return 0;
    // The first run is immediate, so callback and arg are moved on only after it.
    callback(arg);
    return doLoop(interval, std::move(callback), std::move(arg));  // none if that first call closed it
}

int BaseSprite::doNum(float interval, int num, TimerCallback callback, std::any arg) {
    return addTimer(interval, num, std::move(callback), std::move(arg));
}

int BaseSprite::doOnce(float interval, TimerCallback callback, std::any arg) {
    return addTimer(interval, 1, std::move(callback), std::move(arg));
}

void BaseSprite::clearTimer(int timer) {
    // Only ids on this window's list reach Timers, so 0 or another window's id does nothing.
    auto it = std::find(timeList.begin(), timeList.end(), timer);
    if (it == timeList.end()) return;
    timeList.erase(it);
    engine::Timers::inst().Remove(timer);
}

// Ends because clearTimer takes the id off the list on each pass.
void BaseSprite::clearAllTime() {
    while (!timeList.empty()) clearTimer(timeList.back());
}
