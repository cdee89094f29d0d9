/*
 * Implements the ordered callback list behind the event bus: finding and removing runs, comparing,
 * calling, and tying callbacks to a registration. Comparisons go through same, which looks past
 * the registration wrapper. Calling and pruning ask alive, which the wrapper answers from its flag
 * as well as from the callback inside.
 */
#include "game/core/Event_CallBack.h"

#include <algorithm>

bool Event_CallBack::Remove(const Event_CallBack& value) {
    const std::size_t n = value.targets_.size();
    if (n == 0 || n > targets_.size()) return false;
    // Start positions are tried from the back: with 5 callbacks and a run of 2, i takes 3, 2, 1,
    // 0. The index is unsigned, so it is tested before it is decremented.
    for (std::size_t i = targets_.size() - n + 1; i-- > 0;) {
        bool match = true;
        for (std::size_t k = 0; k < n && match; ++k) match = same(*targets_[i + k], *value.targets_[k]);
        if (match) {
            targets_.erase(targets_.begin() + static_cast<std::ptrdiff_t>(i),
                           targets_.begin() + static_cast<std::ptrdiff_t>(i + n));
            return true;
        }
    }
    return false;
}

bool Event_CallBack::operator==(const Event_CallBack& o) const {
    if (targets_.size() != o.targets_.size()) return false;
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (!same(*targets_[i], *o.targets_[i])) return false;
    return true;
}

void Event_CallBack::Invoke(const std::any& data) const {
    // Over a copy: a callback may change the list it came from.
    auto snapshot = targets_;
    // alive is asked right before each call, because an earlier callback may have destroyed this
    // one's object or ended its registration.
    for (auto& t : snapshot)
        if (t->alive()) t->call(data);
}

Event_CallBack Event_CallBack::registeredAs(const std::shared_ptr<bool>& live) const {
    Event_CallBack out;
    out.targets_.reserve(targets_.size());
    for (auto& t : targets_) out.targets_.push_back(std::make_shared<Registered>(t, live));
    return out;
}

bool Event_CallBack::removeRegistration(const bool* live) {
    auto before = targets_.size();
    std::erase_if(targets_, [live](const std::shared_ptr<const Target>& t) {
        // A callback that was never registered has no flag; the cast gives null for it and it
        // stays in the list.
        auto* r = dynamic_cast<const Registered*>(t.get());
        return r && r->live.get() == live;
    });
    return targets_.size() != before;
}

void Event_CallBack::pruneDead() {
    std::erase_if(targets_, [](const std::shared_ptr<const Target>& t) { return !t->alive(); });
}
