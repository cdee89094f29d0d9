#pragma once

namespace engine {

// The frame clock of the running App. Game time is scaled and capped per frame; unscaled and real time
// are not.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeSinceLevelLoad();
    static float timeScale();
    static void setTimeScale(float scale);
    static int frameCount();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float step);
    static float fixedTime();
    static float maximumDeltaTime();
};

// The per-App values behind Time.
struct TimeState {
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double levelLoadTime = 0;
    double timeScale = 1;
    int frameCount = 0;
    double fixedDeltaTime = 0.02;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    double maximumDeltaTime = 1.0 / 3.0;
};

}  // namespace engine
