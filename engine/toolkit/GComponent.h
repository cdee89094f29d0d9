#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/toolkit/Controller.h"
#include "engine/toolkit/GObject.h"
#include "engine/toolkit/Transition.h"

namespace engine {

// A container of toolkit objects, in drawing order (later children on top), with its controllers
// (page sets) and transitions (timed animations of its children). A window is one, built from its
// package's description.
class GComponent : public GObject {
public:
    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<GObject*>& children() const { return children_; }

    // Puts the child last among its siblings of the same sorting order, taking it off its old parent
    // first. Refused (null) for a disposed object, this component or one of its parents.
    GObject* AddChild(GObject* child);
    GObject* AddChildAt(GObject* child, int index);
    // Takes the child off (it stays alive unless dispose is set); null when it is not a child.
    GObject* RemoveChild(GObject* child, bool dispose = false);
    GObject* RemoveChildAt(int index, bool dispose = false);
    // Children from beginIndex to endIndex (included; -1: the last).
    void RemoveChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);
    // The first child of that name; null when there is none.
    GObject* GetChild(std::string_view name) const;
    GObject* GetChildAt(int index) const;
    int GetChildIndex(const GObject* child) const;  // -1 when it is not a child
    void SetChildIndex(GObject* child, int index);

    Controller* GetController(std::string_view name) const;
    Controller* GetControllerAt(int index) const;
    const std::vector<std::shared_ptr<Controller>>& controllers() const { return controllers_; }
    Controller* AddController(std::string name, std::vector<std::string> pages, int selected = 0);
    std::shared_ptr<Controller> sharedController(std::string_view name) const;

    Transition* GetTransition(std::string_view name) const;
    const std::vector<std::shared_ptr<Transition>>& transitions() const { return transitions_; }
    Transition* AddTransition(TransitionDesc desc);

    // Taps on its own rect stop here (and reach its listeners) even where no child is.
    bool opaque = false;

    // Its children first (last to first), then itself; its transitions stop without their callbacks.
    void Dispose() override;
    GObject* HitTest(Vector2 parentPoint) override;

protected:
    friend class GObject;
    GComponent() = default;
    // After a child came or went (a list lays its cells out again).
    virtual void childrenChanged() {}

private:
    std::vector<GObject*> children_;
    std::vector<std::shared_ptr<Controller>> controllers_;
    std::vector<std::shared_ptr<Transition>> transitions_;
};

}  // namespace engine
