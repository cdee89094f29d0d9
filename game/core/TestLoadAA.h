#pragma once
#include "engine/core/Behaviour.h"

// A development check of template loads through the catalog; not on the start-up road.
class TestLoadAA : public engine::Behaviour {
public:
    static constexpr const char* kCubeAddress = "Assets/ZQ/Scenes/Cube";
    void Start() override;
    void Update() override {}
};
