/*
 * Keeps the child list in drawing order and does the work behind every change to it. Adding,
 * reordering and changing an index all pass through AddChildAt and removals through RemoveChild,
 * so the child's parent link and the childrenChanged hook stay in step with the list. The list
 * holds plain pointers, while controllers and transitions are held by shared pointers. Disposal
 * and hit tests walk a copy of the list from last to first.
 */
#include "engine/toolkit/GComponent.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

GObject* GComponent::AddChild(GObject* child) {
    return AddChildAt(child, numChildren());
}

GObject* GComponent::AddChildAt(GObject* child, int index) {
    if (!child || child->isDisposed() || isDisposed()) {
        Log::Warning("toolkit: no child to add to " + name);
        return nullptr;
    }
    // The walk starts at this component, so adding it to itself is caught too. A loop of parents
    // would keep every walk up the chain from ending.
    for (const GObject* o = this; o; o = o->parent())
        if (o == child) {
            Log::Error("toolkit: " + child->name + " cannot go inside itself");
            return nullptr;
        }
    // The index counts places before the child is taken out, and taking it out moves later
    // siblings down by one. In [A, B, C], A sent to index 2 goes in at 1 and gives [B, A, C].
    if (child->parent_ == this) {
        auto it = std::find(children_.begin(), children_.end(), child);
        int at = static_cast<int>(it - children_.begin());
        children_.erase(it);
        if (at < index) --index;
    } else if (child->parent_) {
        child->parent_->RemoveChild(child);
    }
    // Objects of sorting order 0 keep the place asked for, below every ordered one; ordered ones go
    // after the last of an order not above theirs.
    int order = child->sortingOrder();
    int at;
    if (order == 0) {
        int firstOrdered = 0;
        while (firstOrdered < numChildren() && children_[firstOrdered]->sortingOrder() == 0) ++firstOrdered;
        // With orders [0, 0, 5], an unordered child asked to go to 3 lands at 2, just below the
        // ordered one; a negative index becomes 0.
        at = std::clamp(index, 0, firstOrdered);
    } else {
        // Searching from the end puts equals in order of arrival: order 1 added to [0, 1, 3] goes
        // in at 2, after the 1 already there.
        at = numChildren();
        while (at > 0 && children_[at - 1]->sortingOrder() > order) --at;
        int firstOrdered = 0;
        while (firstOrdered < numChildren() && children_[firstOrdered]->sortingOrder() == 0) ++firstOrdered;
        // Matters for negative orders: the search for -1 in [0, 0] runs down to 0, and this brings
        // it back to 2, above the unordered children.
        at = std::max(at, firstOrdered);
    }
    children_.insert(children_.begin() + at, child);
    child->reparented(this);
    // Called once the list and the parent link are both up to date, since an override may read
    // either.
    childrenChanged();
    return child;
}

GObject* GComponent::RemoveChild(GObject* child, bool dispose) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (!child || it == children_.end()) return nullptr;
    children_.erase(it);
    // Cleared before disposal, so the child's own RemoveFromParent finds no parent and does not
    // come back here.
    child->parent_ = nullptr;
    childrenChanged();
    if (dispose) child->Dispose();
    return child;
}

GObject* GComponent::RemoveChildAt(int index, bool dispose) {
    GObject* child = GetChildAt(index);
    return child ? RemoveChild(child, dispose) : nullptr;
}

void GComponent::RemoveChildren(int beginIndex, int endIndex, bool dispose) {
    if (endIndex < 0 || endIndex >= numChildren()) endIndex = numChildren() - 1;
    // Going backwards keeps the indices still to visit valid: for 1 to 2 of four children, 2 goes
    // first and 1 has not moved.
    for (int i = endIndex; i >= std::max(0, beginIndex); --i) RemoveChildAt(i, dispose);
}

GObject* GComponent::GetChild(std::string_view childName) const {
    for (GObject* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

GObject* GComponent::GetChildAt(int index) const {
    return index >= 0 && index < numChildren() ? children_[index] : nullptr;
}

int GComponent::GetChildIndex(const GObject* child) const {
    auto it = std::find(children_.begin(), children_.end(), child);
    return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

void GComponent::SetChildIndex(GObject* child, int index) {
    if (GetChildIndex(child) >= 0) AddChildAt(child, index);
}

Controller* GComponent::GetController(std::string_view controllerName) const {
    return sharedController(controllerName).get();
}

std::shared_ptr<Controller> GComponent::sharedController(std::string_view controllerName) const {
    for (auto& c : controllers_)
        if (c->name() == controllerName) return c;
    return nullptr;
}

Controller* GComponent::GetControllerAt(int index) const {
    return index >= 0 && index < static_cast<int>(controllers_.size()) ? controllers_[index].get() : nullptr;
}

Controller* GComponent::AddController(std::string controllerName, std::vector<std::string> pages,
                                      int selected) {
    // Names are not checked for duplicates; a lookup by name finds the controller added first.
    controllers_.push_back(
        std::make_shared<Controller>(this, std::move(controllerName), std::move(pages), selected));
    return controllers_.back().get();
}

Transition* GComponent::GetTransition(std::string_view transitionName) const {
    for (auto& t : transitions_)
        if (t->name() == transitionName) return t.get();
    return nullptr;
}

Transition* GComponent::AddTransition(TransitionDesc desc) {
    transitions_.push_back(std::make_shared<Transition>(this, std::move(desc)));
    return transitions_.back().get();
}

void GComponent::Dispose() {
    if (isDisposed()) return;
    // Returns before anything is touched, so the root keeps its children, controllers and
    // transitions.
    if (isRoot_) {
        Log::Warning("toolkit: the root is not disposed");
        return;
    }
    for (auto& t : transitions_) t->Stop(false, false);
    // A copy, because each child takes itself out of children_ while it is disposed.
    auto children = children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->Dispose();
    for (auto& c : controllers_) {
        c->onChanged.Clear();
        // Others may still share the controller after this component has gone; parent() then gives
        // null instead of a stale pointer.
        c->owner_ = nullptr;
    }
    disposeSelf();
}

GObject* GComponent::HitTest(Vector2 parentPoint) {
    Vector2 local;
    // A component that is hidden or not touchable takes its whole subtree out of the test, as its
    // children are not asked.
    if (!hitSelf(parentPoint, local)) return nullptr;
    auto children = children_;  // a hit test changes nothing, but stay safe against reentry
    // The last child is drawn on top, so it is asked first. Children are asked before this
    // component's own rect is tested, so one that sticks out of the rect can still be hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GObject* hit = (*it)->HitTest(local)) return hit;
    return opaque && contains(local) ? this : nullptr;
}

}  // namespace engine
