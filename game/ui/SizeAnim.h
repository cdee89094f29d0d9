#pragma once
#include "engine/core/Behaviour.h"

// An endless pulse: the object grows to `scale` and back, `time` seconds each way.
class SizeAnim : public engine::Behaviour {
public:
    float scale = 1.1f;  // editor-set
    float time = 1;

    void Start() override;
    void pulse();
};
