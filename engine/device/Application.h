#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// What the game runs on, and the frame rate it asks of the device.
class Application {
public:
    enum class RuntimePlatform {
        LinuxPlayer,
        Android,
        IPhonePlayer,
        OSXEditor,
        WindowsPlayer,
        WindowsEditor
    };

    static RuntimePlatform platform();
    // Tests play another device.
    static void SetPlatform(RuntimePlatform platform);

    // Frames per second asked for; -1 is the device's own default.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    // Opens a web page (or a store page) with the device's own browser. Every page asked for is
    // recorded; the player sets an opener, tests read what was opened.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();
    static void SetURLOpener(std::function<void(const std::string&)> opener);
    // The application's identifier in its store.
    static std::string identifier();

    struct State {
        RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
        int targetFrameRate = -1;
        std::vector<std::string> openedURLs;
        std::function<void(const std::string&)> opener;
        std::string identifier = "com.example.mergegame";
    };
};

}  // namespace engine
