#pragma once
#include <memory>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
class RefBase;
// While a hierarchy is being copied, every Ref copied is noted so it can be pointed at the copy.
struct CloneContext {
    std::vector<RefBase*> refs;
};
CloneContext*& currentCloneContext();

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o) : h_(o ? o->handle() : nullptr) {}
    RefBase(const RefBase& o) : h_(o.h_) { noteCopy(); }
    RefBase& operator=(const RefBase& o) {
        h_ = o.h_;
        return *this;
    }
    RefBase(RefBase&&) noexcept = default;
    RefBase& operator=(RefBase&&) noexcept = default;
    ~RefBase();

    Object* object() const { return h_ ? h_->ptr : nullptr; }
    void retarget(const Object* o) { h_ = o ? o->handle() : nullptr; }
    const std::shared_ptr<Handle>& handle() const { return h_; }

protected:
    void noteCopy() {
        if (auto* c = currentCloneContext(); c && h_) c->refs.push_back(this);
    }
    std::shared_ptr<Handle> h_;
};
}  // namespace detail

// A reference to an engine object that reads null once the object is gone.
template <class T>
class Ref : public detail::RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) : RefBase(p) {}  // NOLINT: implicit, like assigning an object field
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : RefBase(o) {}  // NOLINT

    T* get() const {
        Object* o = object();
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
};

}  // namespace engine
