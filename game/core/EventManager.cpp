/*
 * Keeps a list of names, each with its callbacks, and lets a sender run them by name. Adding wraps
 * the callback in a registration that shares a flag with the returned Subscription. Dispatch looks
 * up the name, drops callbacks that have ended and runs a copy of the rest. Names without
 * callbacks do not stay in the list: removal, unsubscribing and dispatch each drop an entry they
 * find empty.
 */
#include "game/core/EventManager.h"

#include <algorithm>
#include <exception>

#include "game/core/Debuger.h"

EventArg* EventManager::Data::find(std::string_view name) {
    for (auto& e : eventArgs)
        if (e.ArgName == name) return &e;
    return nullptr;
}

void EventManager::Data::dropIfEmpty(std::string_view name) {
    std::erase_if(eventArgs, [name](const EventArg& e) { return e.ArgName == name && e.CallBack.empty(); });
}

EventManager& EventManager::GetInstance() {
    auto& inst = engine::App::statics<State>()._inst;
    if (!inst) inst = std::make_unique<EventManager>();
    return *inst;
}

engine::Subscription EventManager::AddEventListener(const std::string& name, const Event_CallBack& callBack) {
    if (callBack.empty()) return {};
    auto live = std::make_shared<bool>(true);
    Event_CallBack registered = callBack.registeredAs(live);
    if (EventArg* e = data_->find(name)) {
        e->CallBack.pruneDead();
        // Equality looks through the registration wrapper, so the bare callBack finds its earlier
        // registration: adding A to the list A, B gives B, A.
        e->CallBack.Remove(callBack);
        e->CallBack += registered;
    } else {
        data_->eventArgs.push_back({name, std::move(registered)});
    }
    std::weak_ptr<Data> weak = data_;
    return engine::Subscription([weak, live, name] {
        *live = false;  // never called again, even by a dispatch running now
        auto d = weak.lock();
        if (!d) return;
        // Matching on the flag and not on the callback means that an old Subscription ending late
        // leaves a newer registration of the same method in place.
        if (EventArg* e = d->find(name); e && e->CallBack.removeRegistration(live.get()))
            d->dropIfEmpty(name);
    });
}

void EventManager::RemoveEventListener(const std::string& name, const Event_CallBack& callBack) {
    EventArg* e = data_->find(name);
    if (!e) return;
    e->CallBack.pruneDead();
    e->CallBack.Remove(callBack);
    // This may erase the entry that e points to, so e must not be used after it.
    data_->dropIfEmpty(name);
}

bool EventManager::DispatchEvent(const std::string& name, const std::any& data) {
    EventArg* e = data_->find(name);
    // A name nobody listens to counts as success; false is kept for a listener that threw.
    if (!e) return true;
    e->CallBack.pruneDead();
    if (e->CallBack.empty()) {
        data_->dropIfEmpty(name);
        return true;
    }
    // The list as it stands now: changes made by the listeners count from the next dispatch.
    Event_CallBack listeners = e->CallBack;
    try {
        listeners.Invoke(data);
    } catch (const std::exception& ex) {
        Debuger::LogError("event " + name + ": a listener failed: " + ex.what());
        return false;
    } catch (...) {
        Debuger::LogError("event " + name + ": a listener failed");
        return false;
    }
    return true;
}

// Subscriptions handed out earlier may end after this; they find no entry, or none with their
// flag, and change nothing.
void EventManager::RemoveAllEvent() {
    while (!data_->eventArgs.empty()) data_->eventArgs.pop_back();
}
