#pragma once
#include "engine/canvas/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children in a column from the top down.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
