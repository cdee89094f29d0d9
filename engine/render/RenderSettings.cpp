/*
 * Keeps the ambient light in the App's statics, so each run starts again from the default colour.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/App.h"

namespace engine {
namespace {
struct State {
    Color ambient{0.212f, 0.227f, 0.259f, 1};  // a new scene's default
};
State& s() {
    return App::statics<State>();
}
}  // namespace

Color RenderSettings::ambientLight() {
    return s().ambient;
}

void RenderSettings::setAmbientLight(Color color) {
    s().ambient = color;
}

}  // namespace engine
