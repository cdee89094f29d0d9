/*
 * Plain accessors for two cursor settings: setters write the shared State, getters read it back,
 * and nothing here moves a real cursor.
 */
#include "engine/input/Cursor.h"

#include "engine/core/App.h"

namespace engine {
namespace {
Cursor::State& s() { return App::statics<Cursor::State>(); }
}  // namespace

bool Cursor::visible() { return s().visible; }
void Cursor::setVisible(bool on) { s().visible = on; }
CursorLockMode Cursor::lockState() { return s().lockState; }
void Cursor::setLockState(CursorLockMode mode) { s().lockState = mode; }

}  // namespace engine
