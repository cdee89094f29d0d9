#pragma once
#include <any>
#include <string>
#include <vector>

#include "game/core/EventArg.h"
#include "game/core/Event_CallBack.h"

// A window model's small event list: one entry per name, each with its listeners in the order they
// were added. Each package window has its own, so one window's disposal leaves the others' alone.
class BaseVo {
public:
    virtual ~BaseVo() = default;

    // Appends listener to the entry of that name, making the entry when there is none. An empty
    // listener is not added.
    void AddEventListener(const std::string& eventName, const Event_CallBack& listener);
    // Calls the listeners of that name with sender; nothing when there are none. A listener that fails
    // stops the ones after it and is logged; the caller goes on.
    void DispatchEvent(const std::string& eventName, const std::any& sender);
    // Takes listener out of that name's entry; the entry goes with its last listener.
    void RemoveEventListener(const std::string& eventName, const Event_CallBack& listener);
    // Drops every listener, last entry first; the list is empty afterwards.
    virtual void Dispose();

    std::vector<EventArg> callbackList;

private:
    EventArg* find(const std::string& eventName);
};
