#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

// One of the frame loop's lists: behaviours kept in the order they were added to their objects, which
// is the order the loop calls them in. Adding and removing are cheap and safe while the list runs.
class BehaviourList {
public:
    void add(Behaviour* b, std::uint64_t order);
    void remove(Behaviour* b, std::uint64_t order);
    std::size_t size() const { return items_.size() - holes_; }

    // Calls f for every behaviour on the list whose order is below `before`, lowest first. One that
    // joins while it runs is called when its place is still ahead, one that leaves is not called.
    template <class F>
    void run(std::uint64_t before, F&& f) {
        std::uint64_t next = 0;  // the lowest order not called yet
        std::size_t i = 0;
        std::uint64_t seen = generation_;
        ++running_;
        for (;;) {
            if (!sorted_) tidy();
            if (seen != generation_) {
                seen = generation_;
                i = lowerBound(next);
            }
            if (i >= items_.size() || items_[i].order >= before) break;
            Behaviour* b = items_[i++].behaviour;
            if (!b) continue;
            next = items_[i - 1].order + 1;
            f(b);
        }
        --running_;
        if (running_ == 0 && holes_ > 32 && holes_ * 2 > items_.size()) tidy();
    }

private:
    struct Item {
        std::uint64_t order;
        Behaviour* behaviour;  // null once removed, until the list is tidied
    };
    std::size_t lowerBound(std::uint64_t order) const;
    // Sorts what joined out of order and drops the removed.
    void tidy();

    std::vector<Item> items_;
    std::size_t holes_ = 0;
    bool sorted_ = true;
    std::uint64_t generation_ = 0;  // moves when items change place
    int running_ = 0;
};

}  // namespace engine
