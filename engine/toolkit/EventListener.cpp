/*
 * Stores callbacks as shared entries and runs them in the order they were added. Callbacks without
 * a context are wrapped into ones that take it, so there is one list and one way to run it. The
 * alive flag ties removal to a running call: whatever drops an entry lowers it, and Call tests it
 * on its own copy of the list.
 */
#include "engine/toolkit/EventListener.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

EventListener::~EventListener() {
    for (auto& e : entries_) e->alive = false;
}

int EventListener::add(Callback1 fn) {
    // Ids count from 1, so 0 tells the caller that an empty function was refused.
    if (!fn) return 0;
    entries_.push_back(std::make_shared<Entry>(Entry{++nextId_, std::move(fn)}));
    return nextId_;
}

int EventListener::Add(Callback0 fn) {
    // Tested before wrapping: the lambda is never empty itself, so add() would accept it and every
    // call would throw.
    if (!fn) return 0;
    return add([fn = std::move(fn)](EventContext&) { fn(); });
}

int EventListener::Add(Callback1 fn) {
    return add(std::move(fn));
}

int EventListener::Set(Callback0 fn) {
    Clear();
    return Add(std::move(fn));
}

int EventListener::Set(Callback1 fn) {
    Clear();
    return Add(std::move(fn));
}

void EventListener::Remove(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if ((*it)->id == id) {
            (*it)->alive = false;
            entries_.erase(it);
            return;
        }
}

void EventListener::Clear() {
    for (auto& e : entries_) e->alive = false;
    entries_.clear();
}

bool EventListener::Call(EventContext& context) {
    if (entries_.empty()) return false;
    auto snapshot = entries_;  // the listener list may change, or go, while they run
    for (auto& e : snapshot) {
        if (!e->alive) continue;
        try {
            e->fn(context);
        } catch (const std::exception& ex) {
            Log::Error(std::string("toolkit: an event listener failed: ") + ex.what());
        } catch (...) {
            Log::Error("toolkit: an event listener failed");
        }
    }
    // True even when each listener threw or was removed before its turn; only an empty list gives
    // false.
    return true;
}

bool EventListener::Call() {
    EventContext context;
    return Call(context);
}

}  // namespace engine
