#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// A developer's free camera: W A S D (or the arrows) walk this object along the ground the camera
// looks over, the mouse turns the camera (while its button is held, unless set otherwise), Space and
// left Shift lift and lower it, and Escape shows or hides the cursor.
class MoveCamera : public engine::Behaviour {
public:
    static constexpr float kPitchLimit = 89;

    // Editor-set.
    int MaxFrame = 100;
    engine::Ref<engine::GameObject> TheCamera;
    float MoveSpeed = 1;
    float RotSpeed = 10;
    bool PressLeftMBToRot = true;
    bool HideCursor = false;
    bool CanUpAndDown = true;
    float UpDownSpeed = 1;

    engine::Vector3 CameraRot;
    float TheX = 0, TheY = 0;
    float DeltaRotSpeed = 0;

    void Start() override;
    void Update() override;

private:
    engine::Vector3 angles() const;
    void setAngles(engine::Vector3 angles);
    static void applyCursor(bool hidden);
};
