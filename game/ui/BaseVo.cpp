/*
 * Groups listeners by event name in a vector searched from the front: adding makes a missing
 * entry, dispatching runs a copy of one, and removing erases an entry it has emptied.
 */
#include "game/ui/BaseVo.h"

#include <exception>

#include "engine/core/Log.h"

// The pointer goes into the vector, so adding or erasing an entry can leave it dangling; use it
// before either happens.
EventArg* BaseVo::find(const std::string& eventName) {
    for (auto& entry : callbackList)
        if (entry.ArgName == eventName) return &entry;
    return nullptr;
}

void BaseVo::AddEventListener(const std::string& eventName, const Event_CallBack& listener) {
    if (listener.empty()) return;
    if (EventArg* entry = find(eventName))
        entry->CallBack += listener;
    else
        callbackList.push_back({eventName, listener});
}

void BaseVo::DispatchEvent(const std::string& eventName, const std::any& sender) {
    EventArg* entry = find(eventName);
    if (!entry) return;
    // A copy: a listener may add or remove listeners, or dispose the model.
    Event_CallBack callBack = entry->CallBack;
    try {
        callBack.Invoke(sender);
    } catch (const std::exception& e) {
        engine::Log::Error("listener of " + eventName + " failed: " + e.what());
    } catch (...) {
        engine::Log::Error("listener of " + eventName + " failed");
    }
}

void BaseVo::RemoveEventListener(const std::string& eventName, const Event_CallBack& listener) {
    for (auto it = callbackList.begin(); it != callbackList.end(); ++it) {
        if (it->ArgName != eventName) continue;
        it->CallBack.Remove(listener);
        if (it->CallBack.empty()) callbackList.erase(it);
        // Erasing has invalidated the iterator, so the loop must end here; with one entry per name
        // nothing is left to look for.
        return;
    }
}

void BaseVo::Dispose() {
    while (!callbackList.empty()) callbackList.pop_back();
}
