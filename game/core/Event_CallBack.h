#pragma once
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class EventManager;

// A listener of the event bus: one or more callbacks in order, each taking the message's payload (an
// empty std::any when there is none). Two callbacks are equal when they call the same method on the
// same object, so a listener removes itself with the same (object, method) it added.
//
// A method of an engine object (a component, a scene object) is held through a Ref: once the object is
// destroyed the callback is never called again, whatever became of its registration.
class Event_CallBack {
public:
    using Fn = std::function<void(const std::any&)>;

    Event_CallBack() = default;

    template <class T>
    Event_CallBack(T* object, void (T::*method)(const std::any&)) {
        if (object && method) targets_.push_back(std::make_shared<MethodTarget<T>>(object, method));
    }

    // A free function or lambda. Copies of this value are the same callback; two values made from
    // separate lambdas never are.
    explicit Event_CallBack(Fn fn) {
        if (fn) targets_.push_back(std::make_shared<FunctionTarget>(std::move(fn)));
    }

    bool empty() const { return targets_.empty(); }
    std::size_t size() const { return targets_.size(); }

    // The multicast list of a then b.
    friend Event_CallBack operator+(Event_CallBack a, const Event_CallBack& b) {
        a.targets_.insert(a.targets_.end(), b.targets_.begin(), b.targets_.end());
        return a;
    }
    Event_CallBack& operator+=(const Event_CallBack& b) { return *this = std::move(*this) + b; }

    // Takes out the last run of callbacks equal to value's list; false when there is none.
    bool Remove(const Event_CallBack& value);

    // Same callbacks in the same order.
    bool operator==(const Event_CallBack& o) const;

    // Calls every callback whose object is still there, in order. A callback's failure stops the rest
    // and goes on to the caller.
    void Invoke(const std::any& data) const;

private:
    friend class EventManager;

    struct Target {
        virtual ~Target() = default;
        virtual void call(const std::any& data) const = 0;
        virtual bool alive() const = 0;
        // What equality looks at: a registration wrapper answers with what it wraps.
        virtual const Target& identity() const { return *this; }
        virtual bool sameAs(const Target& o) const = 0;
    };

    template <class T>
    struct MethodTarget final : Target {
        using Method = void (T::*)(const std::any&);
        static constexpr bool kEngineObject = std::is_base_of_v<engine::Object, T>;
        MethodTarget(T* o, Method m) : method(m) {
            target = o;
            if constexpr (kEngineObject)
                id = target.handle().get();  // kept alive by the Ref, so never another object's
            else
                id = o;
        }
        void call(const std::any& data) const override {
            if (T* o = object()) (o->*method)(data);
        }
        bool alive() const override { return object() != nullptr; }
        bool sameAs(const Target& o) const override {
            auto* m = dynamic_cast<const MethodTarget*>(&o);
            return m && m->id == id && m->method == method;
        }
        T* object() const {
            if constexpr (kEngineObject)
                return target.get();
            else
                return target;
        }
        Method method;
        const void* id = nullptr;
        // An engine object reads null once destroyed; a plain object's owner keeps the subscription.
        std::conditional_t<kEngineObject, engine::Ref<T>, T*> target{};
    };

    struct FunctionTarget final : Target {
        explicit FunctionTarget(Fn f) : fn(std::move(f)) {}
        void call(const std::any& data) const override { fn(data); }
        bool alive() const override { return true; }
        bool sameAs(const Target& o) const override { return &o == this; }
        Fn fn;
    };

    // One registration on the bus: ends when its subscription does, even in the middle of a dispatch.
    struct Registered final : Target {
        Registered(std::shared_ptr<const Target> t, std::shared_ptr<bool> l)
            : inner(std::move(t)), live(std::move(l)) {}
        void call(const std::any& data) const override { inner->call(data); }
        bool alive() const override { return *live && inner->alive(); }
        const Target& identity() const override { return inner->identity(); }
        bool sameAs(const Target& o) const override { return inner->identity().sameAs(o); }
        std::shared_ptr<const Target> inner;
        std::shared_ptr<bool> live;
    };

    static bool same(const Target& a, const Target& b) { return a.identity().sameAs(b.identity()); }
    // This list with each callback tied to one registration flag.
    Event_CallBack registeredAs(const std::shared_ptr<bool>& live) const;
    // Drops the callbacks of that registration; true if any went.
    bool removeRegistration(const bool* live);
    // Drops callbacks whose object or registration has ended.
    void pruneDead();

    std::vector<std::shared_ptr<const Target>> targets_;
};
