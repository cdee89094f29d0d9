#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/board/ItemType.h"

namespace engine {
class GComponent;
class GObject;
}  // namespace engine
class Item;

// Small pieces the package windows share.
namespace package_parts {

// A child of a component by name; null when either is missing.
engine::GObject* childOf(engine::GObject* parent, const std::string& name);
// Turns a component's controller to a page; nothing when either is missing.
void setPage(engine::GObject* com, const char* controller, int page);
void setText(engine::GObject* o, const std::string& text);

// A loader shows the item's picture centred and scaled to fit (nothing for no item).
void showItem(engine::GObject* loader, const Item* item);
// A loader shows a picture by name centred and scaled to fit ("" shows none).
void showPicture(engine::GObject* loader, const std::string& sprite);
// A window's object flies from where it stands to a stage point over seconds, moved to the window's
// root first (out of its list) with its "num" hidden, and hides when it lands. It only shows.
void flyOut(engine::GComponent* window, engine::GObject* object, engine::Vector2 to, float seconds);
// Where, on the stage, the counter a currency flies to stands; fallback while none is on screen.
engine::Vector2 counterOnStage(ItemType currency, engine::Vector2 fallback);
// A coin or gem of the common package flies in window from where `from` stands to the counter (or
// fallback) over seconds, and goes when it lands. It only shows: whatever it stands for is paid.
void flyCurrency(engine::GComponent* window, const engine::GObject* from, bool gem, engine::Vector2 fallback,
                 float seconds);

}  // namespace package_parts
