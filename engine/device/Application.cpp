/*
 * Static accessors over one Application::State held by App::statics; the platform and frame rate
 * are only stored here, not applied to a device. OpenURL records and logs each request, then
 * passes it to the opener.
 */
#include "engine/device/Application.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"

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

void Application::OpenURL(const std::string& url) {
    s().openedURLs.push_back(url);
    Log::Info("opens page " + url);
    // With no opener set the request still counts: it is already recorded and logged.
    if (s().opener) s().opener(url);
}
const std::vector<std::string>& Application::openedURLs() {
    return s().openedURLs;
}
std::string Application::identifier() {
    return s().identifier;
}
void Application::SetURLOpener(std::function<void(const std::string&)> opener) {
    s().opener = std::move(opener);
}

}  // namespace engine
