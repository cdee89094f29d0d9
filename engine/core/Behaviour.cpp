/*
 * Turns changes of the enabled flag into list changes and OnEnable or OnDisable calls, and hands
 * routines to the current App's scheduler with the behaviour as their owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace engine {

Behaviour::~Behaviour() {
    if (listedBy_) listedBy_->forget(this);
}

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (App::exists()) {
        App::current().hierarchyChanged();
        App::current().refreshLists(this);
    }
    // Before Awake or on an inactive object no callback is due: the flag is kept, and
    // App::awakeAndEnable reads it later.
    if (!awoken_ || destroyPending() || !gameObject() || !gameObject()->activeInHierarchy()) return;
    if (on && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
    } else if (!on && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy() || destroyPending()) return {};
    return App::current().routines().start(std::move(routine), this);
}

void Behaviour::StopAllCoroutines() { App::current().routines().stopAllOf(this); }

}  // namespace engine
