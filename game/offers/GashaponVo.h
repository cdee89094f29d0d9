#pragma once
#include "engine/core/App.h"

// The capsule machine's model. The machine comes with its own work; until then opening it does nothing.
class GashaponVo {
public:
    static GashaponVo* Instance() { return &engine::App::statics<GashaponVo>(); }
    // Opens the machine of that room.
    void OpenGashapon(int room) { (void)room; }
};
