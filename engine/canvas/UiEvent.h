#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

// The callback list of a canvas control. Listeners added with Subscribe are the run-time ones, as code
// adds them; listeners a scene builder binds with Bind belong to the object like its other editor
// values: Instantiate copies them, pointed at the copy's components when their target lies inside the
// copied tree. Invoke runs the bound listeners first, then the run-time ones.
template <class... Args>
class UiEvent : public Event<Args...> {
public:
    UiEvent() = default;
    UiEvent(const UiEvent& o) : Event<Args...>(), bound_(o.bound_) {}
    UiEvent& operator=(const UiEvent&) = delete;
    ~UiEvent() { *alive_ = false; }

    // Calls fn with the target while the target lives; a destroyed target is skipped.
    template <class T, class F>
    void Bind(T* target, F fn) {
        bound_.push_back({Ref<Object>(target),
                          [fn = std::move(fn)](Object* o, Args... a) { fn(*static_cast<T*>(o), a...); }});
    }
    template <class T>
    void Bind(T* target, void (T::*method)(Args...)) {
        Bind(target, [method](T& t, Args... a) { (t.*method)(a...); });
    }

    void Invoke(Args... args) const {
        auto alive = alive_;  // a listener may destroy the control, and this list with it
        auto snapshot = bound_;
        for (auto& b : snapshot) {
            if (!*alive) return;
            if (auto* o = b.target.object(); o && !o->destroyPending()) b.call(o, args...);
        }
        if (*alive) Event<Args...>::Invoke(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    std::size_t boundCount() const { return bound_.size(); }
    void ClearBound() { bound_.clear(); }

private:
    struct Bound {
        Ref<Object> target;
        std::function<void(Object*, Args...)> call;
    };
    std::vector<Bound> bound_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
