#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every Ref to it; the pointer is cleared when the object dies.
struct Handle {
    Object* ptr = nullptr;
};
}  // namespace detail

// Base of everything the engine destroys: game objects and components.
class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object with its own identity
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    std::uint64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<detail::Handle>& handle() const { return handle_; }
    // True once Destroy was asked for; the object still exists until the end of the frame.
    bool destroyPending() const { return destroyPending_; }

private:
    friend class App;
    std::shared_ptr<detail::Handle> handle_;
    std::uint64_t id_;
    bool destroyPending_ = false;
};

// Destroys at the end of the current frame (after LateUpdate), as the phone's engine does.
void Destroy(Object* obj);
// Destroys now: callbacks run and Refs read null when this returns.
void DestroyImmediate(Object* obj);

}  // namespace engine
