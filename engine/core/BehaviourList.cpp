/*
 * Keeps behaviours sorted by order while letting them leave during a run: remove leaves a null in
 * place, and tidy later closes the gaps and sorts.
 */
#include "engine/core/BehaviourList.h"

#include <algorithm>

namespace engine {

void BehaviourList::add(Behaviour* b, std::uint64_t order) {
    // Adding order 5 behind order 9 only clears sorted_; the sort waits for the next remove or
    // step of a run.
    if (!items_.empty() && items_.back().order >= order) sorted_ = false;
    items_.push_back({order, b});
}

void BehaviourList::remove(Behaviour* b, std::uint64_t order) {
    if (!sorted_) tidy();
    for (std::size_t i = lowerBound(order); i < items_.size() && items_[i].order == order; ++i)
        if (items_[i].behaviour == b) {
            items_[i].behaviour = nullptr;
            ++holes_;
            return;
        }
}

std::size_t BehaviourList::lowerBound(std::uint64_t order) const {
    auto it = std::lower_bound(items_.begin(), items_.end(), order,
                               [](const Item& item, std::uint64_t o) { return item.order < o; });
    return static_cast<std::size_t>(it - items_.begin());
}

void BehaviourList::tidy() {
    items_.erase(
        std::remove_if(items_.begin(), items_.end(), [](const Item& item) { return !item.behaviour; }),
        items_.end());
    holes_ = 0;
    if (!sorted_)
        std::stable_sort(items_.begin(), items_.end(),
                         [](const Item& a, const Item& b) { return a.order < b.order; });
    sorted_ = true;
    // Tells a run in progress that its index is stale, so it finds its place again by order.
    ++generation_;
}

}  // namespace engine
