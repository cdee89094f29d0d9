#pragma once

namespace engine {

// Facts of the device's hardware.
class SystemInfo {
public:
    // The device's memory in megabytes: this machine's, unless a test set another.
    static int systemMemorySize();
    static void SetSystemMemorySize(int megabytes);

    struct State {
        int systemMemorySize = -1;  // -1: not read yet
    };
};

}  // namespace engine
