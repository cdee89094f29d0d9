#pragma once
#include <functional>

#include "engine/toolkit/GList.h"

class BaseSprite;

// What the machine's list windows share: "ui" with a close button and a list of cells.
namespace gashapon_list_window {

// Wires the close button and the back key to close the window and fills its list with count cells
// through the renderer; the list, or null (logged as `what`) when the window has none.
engine::GList* open(BaseSprite& window, const char* what, std::function<void(int, engine::GObject*)> renderer,
                    int count);

}  // namespace gashapon_list_window
