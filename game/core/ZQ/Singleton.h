#pragma once
#include <atomic>
#include <memory>
#include <mutex>

#include "engine/core/App.h"

namespace ZQ::Scripts::Core {

// Base of a plain object of which there is one per run, made on first use. A subclass with a
// private constructor befriends Singleton<T>.
template <class T>
class Singleton {
public:
    static T* instance() {
        auto& st = engine::App::statics<State>();
        T* made = st.instance.load(std::memory_order_acquire);
        if (made) return made;
        std::lock_guard<std::mutex> lock(st.lock);
        made = st.instance.load(std::memory_order_relaxed);
        if (!made) {
            st.owner.reset(new T());
            made = st.owner.get();
            st.instance.store(made, std::memory_order_release);
        }
        return made;
    }

protected:
    Singleton() = default;

private:
    struct State {
        std::mutex lock;
        std::unique_ptr<T> owner;
        std::atomic<T*> instance{nullptr};
    };
};

}  // namespace ZQ::Scripts::Core
