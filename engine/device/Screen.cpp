#include "engine/device/Screen.h"

#include "engine/core/App.h"

namespace engine {
namespace {
Screen::State& s() { return App::statics<Screen::State>(); }
}  // namespace

int Screen::width() { return s().width; }
int Screen::height() { return s().height; }
void Screen::SetResolution(int width, int height) {
    // a zero or negative size would make every aspect ratio meaningless
    if (width <= 0 || height <= 0) return;
    s().width = width;
    s().height = height;
}

}  // namespace engine
