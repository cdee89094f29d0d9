#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Ends a subscription when destroyed (or on reset()). Movable, not copyable.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel_(std::move(o.cancel_)) { o.cancel_ = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            cancel_ = std::move(o.cancel_);
            o.cancel_ = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }
    void reset() {
        if (cancel_) {
            auto c = std::move(cancel_);
            cancel_ = nullptr;
            c();
        }
    }
    // Keeps the listener for as long as the event lives.
    void release() { cancel_ = nullptr; }
    explicit operator bool() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

// A callback list. Raising runs over a snapshot, and a listener removed while the event runs is
// never called afterwards, so a listener may safely unsubscribe itself or others from inside.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() : list_(std::make_shared<List>()) {}
    Event(const Event&) = delete;  // subscriptions point at this list
    Event& operator=(const Event&) = delete;
    ~Event() {
        for (auto& e : list_->entries) e->alive = false;
    }

    [[nodiscard]] Subscription Subscribe(Fn fn) {
        auto entry = std::make_shared<Entry>(Entry{std::move(fn), true});
        list_->entries.push_back(entry);
        std::weak_ptr<List> weakList = list_;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([weakList, weakEntry] {
            auto e = weakEntry.lock();
            if (!e) return;
            e->alive = false;
            if (auto l = weakList.lock()) {
                auto& v = l->entries;
                for (auto it = v.begin(); it != v.end(); ++it)
                    if (*it == e) {
                        v.erase(it);
                        break;
                    }
            }
        });
    }

    void Invoke(Args... args) const {
        auto snapshot = list_->entries;
        for (auto& e : snapshot)
            if (e->alive && e->fn) e->fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    void Clear() {
        for (auto& e : list_->entries) e->alive = false;
        list_->entries.clear();
    }
    std::size_t count() const { return list_->entries.size(); }
    bool empty() const { return list_->entries.empty(); }

private:
    struct Entry {
        Fn fn;
        bool alive;
    };
    struct List {
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<List> list_;
};

}  // namespace engine
