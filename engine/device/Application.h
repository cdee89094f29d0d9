#pragma once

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

    struct State {
        RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
        int targetFrameRate = -1;
    };
};

}  // namespace engine
