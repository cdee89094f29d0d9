#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

// The slot of the task popups: a "Chip" off the board (it takes no taps: the slot does), its count
// text over a count background, the chip's own check mark.
namespace task_slot_parts {

engine::GameObject* slot(engine::GameObject* parent, const std::string& name, float size,
                         const std::string& countBgName, bool withCount = true);
// A chip that is only shown: its picture and its check mark.
engine::GameObject* shownChip(engine::GameObject* parent, float size);

}  // namespace task_slot_parts
