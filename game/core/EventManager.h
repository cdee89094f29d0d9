#pragma once
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "game/core/EventArg.h"
#include "game/core/Event_CallBack.h"

// The bus of named messages (names in CustomEventType). A dispatch runs every listener of its name at
// once, in the sender's call.
//
// A listener keeps the Subscription that AddEventListener returns (a member of the listening object),
// so its registration ends with it; a method of a destroyed engine object is never called either.
// While its owner lives, a listener follows the bus's own rules: re-adding moves it to the end, and a
// change made during a dispatch of the same name counts from the next dispatch.
class EventManager {
public:
    // The one bus of this run, made on first call.
    static EventManager& GetInstance();

    // Registers callBack for name; a callback already there is moved to the end. Dropping the result
    // unregisters it, so keep it for as long as the listener listens.
    [[nodiscard]] engine::Subscription AddEventListener(const std::string& name,
                                                        const Event_CallBack& callBack);
    void RemoveEventListener(const std::string& name, const Event_CallBack& callBack);
    // Runs the listeners of name with data, in order. A listener that throws stops the ones after it;
    // the failure is logged and reported by returning false.
    bool DispatchEvent(const std::string& name, const std::any& data = {});
    void RemoveAllEvent();

    // One entry per name, in the order the names were first registered.
    const std::vector<EventArg>& eventArgs() const { return data_->eventArgs; }

    EventManager() : data_(std::make_shared<Data>()) {}
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

private:
    struct Data {
        std::vector<EventArg> eventArgs;
        EventArg* find(std::string_view name);
        void dropIfEmpty(std::string_view name);
    };
    struct State {
        std::unique_ptr<EventManager> _inst;
    };
    // Subscriptions hold it weakly: one may outlive the bus at the end of a run.
    std::shared_ptr<Data> data_;
};
