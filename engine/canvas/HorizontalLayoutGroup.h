#pragma once
#include "engine/canvas/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children in a row from the left.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace engine
