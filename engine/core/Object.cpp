/*
 * Gives each object an identity and a shared handle that its destructor clears, which is how a Ref
 * comes to read null. Destruction requests are passed to the App.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {
std::uint64_t nextId() {
    static std::uint64_t id = 0;
    return ++id;
}
}  // namespace

Object::Object() : handle_(std::make_shared<detail::Handle>()), id_(nextId()) { handle_->ptr = this; }
// Copies nothing: the new object gets its own handle and id, so Refs to the source never reach it.
Object::Object(const Object&) : Object() {}
Object::~Object() { handle_->ptr = nullptr; }

void Destroy(Object* obj) {
    // An object already marked for destruction is not scheduled twice.
    if (!obj || obj->destroyPending()) return;
    if (App::exists())
        App::current().scheduleDestroy(obj);
    else
        DestroyImmediate(obj);
}

void DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (App::exists()) App::current().destroyNow(obj);
}

namespace detail {
CloneContext*& currentCloneContext() {
    static CloneContext* ctx = nullptr;
    return ctx;
}
RefBase::~RefBase() {
    // A Ref that dies during a copy leaves the list, or Instantiate would later retarget freed
    // memory.
    if (auto* c = currentCloneContext(); c && !c->refs.empty()) {
        auto it = std::find(c->refs.begin(), c->refs.end(), this);
        if (it != c->refs.end()) c->refs.erase(it);
    }
}
}  // namespace detail

}  // namespace engine
