#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// The toolkit's timers, stepped once a frame in the timer stage on unscaled time. A timer counts from
// the frame after it was added, fires at most once a frame (a long stall does not fire a burst), and
// is known by the id Add returns. A timer given an owner (a window's view, any engine object) is
// dropped unfired once the owner is disposed or destroyed. A callback that throws is logged; the
// timer goes on.
class Timers {
public:
    static Timers& inst();

    // Every interval seconds, repeat times (0 or less: until removed).
    int Add(float interval, int repeat, std::function<void()> callback, const Object* owner = nullptr);
    // Once, after interval seconds.
    int doOnce(float interval, std::function<void()> callback, const Object* owner = nullptr);
    // Every interval seconds until removed.
    int doLoop(float interval, std::function<void()> callback, const Object* owner = nullptr);
    // Every frame until removed.
    int AddUpdate(std::function<void()> callback, const Object* owner = nullptr);
    // Once, at the next frame.
    int CallLater(std::function<void()> callback, const Object* owner = nullptr);

    // Waiting to fire again (not removed, not run out, its owner alive).
    bool Exists(int id) const;
    void Remove(int id);
    int count() const;

    // The timer stage's work.
    void Update(double dt);

private:
    struct Item {
        int id = 0;
        double interval = 0;  // 0: every frame
        int repeat = 0;
        double elapsed = 0;
        std::function<void()> callback;
        detail::RefBase owner;
        bool hasOwner = false;
        int addedFrame = 0;
        bool deleted = false;
        bool alive() const { return !deleted && (!hasOwner || owner.object()); }
    };

    std::vector<std::shared_ptr<Item>> items_;
    int nextId_ = 0;
    int hook_ = 0;

public:
    Timers();
};

}  // namespace engine
