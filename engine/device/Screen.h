#pragma once

namespace engine {

// The device screen in pixels. A portrait phone of the design canvas's shape until told otherwise.
class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);

    struct State {
        int width = 1080;
        int height = 1920;
    };
};

}  // namespace engine
