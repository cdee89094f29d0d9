#pragma once
#include <string>

#include "engine/core/App.h"

// The build flags. They live in the running App, so every run starts from the defaults below; the
// script bridge and the developer tools may change them while the game runs.
class InitData {
public:
    static std::string Version();
    static void SetVersion(std::string version);
    // Device class; the quality check clears it on weak devices.
    static bool IsPremiumPhone();
    static void SetIsPremiumPhone(bool on);
    // Developer cheat mode.
    static bool Cheat();
    static void SetCheat(bool on);
    // Streamer mode.
    static bool IsZhubo();
    static void SetIsZhubo(bool on);
    // Master switch of Debuger.
    static bool IsLog();
    static void SetIsLog(bool on);
    // Script debugging is never on in a build of the game.
    static bool UseJSDebug() { return false; }

private:
    struct State {
        std::string version = "1.0.0";
        bool isPremiumPhone = true;
        bool cheat = false;
        bool isZhubo = false;
        bool isLog = true;
    };
    static State& s() { return engine::App::statics<State>(); }
};
