/*
 * Runs callbacks after an interval or every frame, from a frame hook that the constructor
 * installs. The adding methods all end in Add, which appends a shared item; Update steps a copy of
 * the list, so callbacks may add or remove timers while it runs. Removal, the last firing and a
 * lost owner only make an item not alive, and the end of Update erases such items.
 */
#include "engine/toolkit/Timers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Timers::Timers() {
    hook_ = App::current().addFrameHook(FrameStage::Timers,
                                        [this] { Update(App::current().timeState().unscaledDeltaTime); });
}

Timers& Timers::inst() {
    return App::statics<Timers>();
}

int Timers::Add(float interval, int repeat, std::function<void()> callback, const Object* owner) {
    if (!callback) return 0;
    auto item = std::make_shared<Item>();
    item->id = ++nextId_;
    // A negative, NaN or infinite interval becomes 0, which fires every frame.
    item->interval = std::isfinite(interval) && interval > 0 ? interval : 0.0;
    item->repeat = repeat > 0 ? repeat : 0;
    item->callback = std::move(callback);
    item->owner = detail::RefBase(owner);
    item->hasOwner = owner != nullptr;
    item->addedFrame = Time::frameCount();
    items_.push_back(std::move(item));
    return nextId_;
}

int Timers::doOnce(float interval, std::function<void()> callback, const Object* owner) {
    return Add(interval, 1, std::move(callback), owner);
}

int Timers::doLoop(float interval, std::function<void()> callback, const Object* owner) {
    return Add(interval, 0, std::move(callback), owner);
}

int Timers::AddUpdate(std::function<void()> callback, const Object* owner) {
    return Add(0, 0, std::move(callback), owner);
}

int Timers::CallLater(std::function<void()> callback, const Object* owner) {
    return Add(0, 1, std::move(callback), owner);
}

bool Timers::Exists(int id) const {
    for (auto& item : items_)
        if (item->id == id) return item->alive();
    return false;
}

// Only marks the item, since Update may be walking a snapshot that shares it; the mark makes that
// walk skip it.
void Timers::Remove(int id) {
    for (auto& item : items_)
        if (item->id == id) item->deleted = true;
}

int Timers::count() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](auto& i) { return i->alive(); }));
}

void Timers::Update(double dt) {
    int frame = Time::frameCount();
    // Timers added by a callback wait for the next frame; removed ones are skipped at once.
    auto snapshot = items_;
    for (auto& item : snapshot) {
        if (!item->alive() || item->addedFrame == frame) continue;
        item->elapsed += dt;
        // A tiny slack so that an interval of whole frames fires on its frame despite rounding.
        if (item->elapsed + 1e-6 < item->interval) continue;
        // The overshoot carries over, so the rate does not drift: an interval of 0.5 reached at
        // 0.52 leaves 0.02. Reached at 1.7 it leaves 1.2, which the next line clears.
        item->elapsed = item->interval > 0 ? item->elapsed - item->interval : 0;
        if (item->elapsed >= item->interval) item->elapsed = 0;  // a stall: no catching up
        // Counted before the call, so Exists() is already false inside the last callback, and a
        // callback that throws has used up its turn.
        if (item->repeat > 0 && --item->repeat == 0) item->deleted = true;
        try {
            item->callback();
        } catch (const std::exception& e) {
            Log::Error(std::string("toolkit: a timer callback failed: ") + e.what());
        } catch (...) {
            Log::Error("toolkit: a timer callback failed");
        }
    }
    std::erase_if(items_, [](const std::shared_ptr<Item>& i) { return !i->alive(); });
}

}  // namespace engine
