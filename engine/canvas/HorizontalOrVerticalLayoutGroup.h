#pragma once
#include "engine/canvas/LayoutGroup.h"

namespace engine {

// Children in a row or a column, in sibling order, `spacing` apart (a column runs from the top down).
// Without child control a child keeps its own size along each axis and is aligned in its slot; with
// it, the child gets its preferred size, grown into the room left over by its flexible share. Forcing
// expansion gives every child a flexible share of at least 1.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool childControlWidth = false;
    bool childControlHeight = false;

    void SetLayout() override;
    float minSize(int axis) const override { return totals(axis).min; }
    float preferredSize(int axis) const override { return totals(axis).preferred; }
    float flexibleSize(int axis) const override { return totals(axis).flexible; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void hashSettings(std::size_t& h) const override;
    bool readsChildSizes(int axis) const override { return axis == 0 ? childControlWidth : childControlHeight; }

private:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    Sizes childSizes(const RectTransform& child, int axis) const;
    Sizes totals(int axis) const;
    void setChildrenAlongAxis(int axis);
    bool vertical_;
};

}  // namespace engine
