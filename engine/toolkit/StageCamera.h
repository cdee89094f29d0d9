#pragma once

namespace engine {

class Camera;

// The camera the package toolkit draws with, one per run, kept across scene loads. A scene camera that
// takes it into its camera stack has the toolkit drawn over what it shows (as the front end always
// draws the toolkit last).
class StageCamera {
public:
    // Made on first use.
    static Camera* main();
};

}  // namespace engine
