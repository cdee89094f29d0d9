#include "engine/device/Application.h"

#include "engine/core/App.h"

namespace engine {

namespace {
Application::State& s() {
    return App::statics<Application::State>();
}
}  // namespace

Application::RuntimePlatform Application::platform() {
    return s().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    s().platform = platform;
}
int Application::targetFrameRate() {
    return s().targetFrameRate;
}
void Application::setTargetFrameRate(int fps) {
    s().targetFrameRate = fps;
}

}  // namespace engine
