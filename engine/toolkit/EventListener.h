#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/toolkit/EventContext.h"

namespace engine {

// One toolkit event of an object (onClick, onTouchBegin...): listeners with or without the context.
// Calling runs over a snapshot, and a listener removed meanwhile (even by an earlier listener of the
// same call) is not called; a listener that throws is logged and the others still run.
class EventListener {
public:
    using Callback0 = std::function<void()>;
    using Callback1 = std::function<void(EventContext&)>;

    EventListener() = default;
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;
    ~EventListener();

    // Returns an id for Remove.
    int Add(Callback0 fn);
    int Add(Callback1 fn);
    // Replaces every listener by this one.
    int Set(Callback0 fn);
    int Set(Callback1 fn);
    void Remove(int id);
    void Clear();
    bool isEmpty() const { return entries_.empty(); }
    std::size_t count() const { return entries_.size(); }

    // Runs the listeners; false when there were none.
    bool Call(EventContext& context);
    bool Call();

private:
    struct Entry {
        int id;
        Callback1 fn;
        bool alive = true;
    };
    int add(Callback1 fn);

    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 0;
};

}  // namespace engine
